// A fresh install played from the logo to the travel stop by touches alone, stage after stage in
// the order a child plays them, with the arrival of each screen and the coins asserted. Every
// screen is photographed into whole-game-shots in $MV_SHOT_DIR (default: the build folder), and
// the pictures are laid out on one contact sheet, whole-game-sheet.png, beside that folder. The
// stages that ran and those this build cannot play yet are printed at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "e2e/WholeGameStages.h"

namespace {

using namespace wholegame;

std::filesystem::path outputFolder() {
    const char* dir = std::getenv("MV_SHOT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(MV_TEST_BINARY_DIR);
}

TEST(WholeGame, AFreshInstallPlayedToTheTravelStop) {
    GameHarness::Options options;
    const std::filesystem::path folder = outputFolder();
    std::filesystem::remove_all(folder / "whole-game-shots");
    const std::string photoFile = (folder / "whole-game-shots" / "photo.png").string();
    options.platform = {{"getLanguage", "2"}, {"savePrintScreen", nullptr}, {"getSDPictures", photoFile},
                        {"showRewardVideo", nullptr}};
    GameHarness game(options);
    Play run(game, folder / "whole-game-shots");
    ASSERT_EQ(UserManager::getInstance()->getJinBi(), 1000) << "a new player's coins";

    auto report = [&] {
        EXPECT_TRUE(run.sheet.save((folder / "whole-game-sheet.png").string()));
        std::string played;
        for (const std::string& stage : run.played) played += (played.empty() ? "" : ", ") + stage;
        RecordProperty("played", played);
        std::cout << "[ whole game ] played: " << played;
        for (const std::string& stage : run.notPlayed) std::cout << "\n[ whole game ] not played: " << stage;
        std::cout << "\n[ whole game ] sheet: " << (folder / "whole-game-sheet.png").string() << "\n";
        for (const std::string& shot : run.shots) std::cout << "[ whole game ]   " << shot << "\n";
    };
    struct AtEnd {
        std::function<void()> f;
        ~AtEnd() { f(); }
    } atEnd{report};

    playEveryStage(run, photoFile);
    EXPECT_GE(run.played.size(), 5u);
}

}  // namespace

// The whole game played with the window's frame redrawn only where it changed, checked against a
// full redraw: the damage-drawn frame is brought up to date every third game frame and compared
// byte for byte with a frame cleared and drawn whole, every few frames,
// through screen switches and their curtain, popups, painting, scrolling lists, particles and the
// photo. The window size has a non-whole scale, so pictures are filtered and land on fractions of
// pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/WholeGameStages.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"

namespace {

using namespace wholegame;

struct Comparison {
    long long frames = 0, compared = 0, mismatched = 0, redrawnWithoutChange = 0;
    long long comparedOverStillLayers = 0;  // drawn partly from the compositor's kept still layers
    long long pixelsDrawn = 0;
};

TEST(WholeGameDamage, EveryComparedFrameEqualsAFullRedraw) {
    const std::filesystem::path folder = std::filesystem::path(MV_TEST_BINARY_DIR) / "whole-game-damage";
    std::filesystem::remove_all(folder);
    const std::string photoFile = (folder / "photo.png").string();
    GameHarness::Options options;
    options.width = 270;
    options.height = 480;
    options.platform = {{"getLanguage", "2"}, {"savePrintScreen", nullptr}, {"getSDPictures", photoFile},
                        {"showRewardVideo", nullptr}};
    GameHarness game(options);
    Play run(game, folder);

    constexpr int kDrawEvery = 3, kCompareEvery = 21;  // in game frames
    Comparison seen;
    engine::PixmanCanvas full(options.width, options.height);
    GameSession& session = game.session();
    session.setFrameObserver([&] {
        if (++seen.frames % kDrawEvery != 0) return;
        const engine::PixmanCanvas& frame = session.drawFrame(1);
        seen.pixelsDrawn += session.frameDamage().area();
        if (seen.frames % kCompareEvery != 0) return;
        ++seen.compared;
        if (session.frameStillLayerCommands() > 0) ++seen.comparedOverStillLayers;
        // Drawn again with no frame between, nothing changed: nothing is drawn. (The curtain's
        // dissolve takes a new picture of the screen under it at every draw.)
        session.drawFrame(1);
        if (!session.frameDamage().empty() && !curtainUp() && ++seen.redrawnWithoutChange <= 3)
            ADD_FAILURE() << "frame " << seen.frames << " on screen " << int(scene()) << " redrew "
                          << session.frameDamage().area() << " pixels though nothing changed";
        full.clear(engine::Color4B(0, 0, 0, 255));
        engine::Director::getInstance()->drawScene(full);
        const std::size_t bytes = std::size_t(options.width) * options.height * 4;
        if (std::memcmp(frame.getPixels(), full.getPixels(), bytes) == 0) return;
        if (++seen.mismatched > 3) return;
        long differing = 0;
        for (std::size_t i = 0; i < bytes / 4; ++i) differing += frame.getPixels()[i] != full.getPixels()[i];
        const std::string name = "mismatch_" + std::to_string(seen.frames);
        engine::RefPtr<engine::Image> damaged(frame.toImage()), whole(full.toImage());
        damaged->saveToFile((folder / (name + "_damage.png")).string());
        whole->saveToFile((folder / (name + "_full.png")).string());
        ADD_FAILURE() << "frame " << seen.frames << " on screen " << int(scene()) << ": " << differing
                      << " pixels differ from a full redraw (" << name << "_*.png in " << folder.string() << ")";
    });
    playWholeGame(run, photoFile);
    session.setFrameObserver(nullptr);

    const long long frameArea = static_cast<long long>(options.width) * options.height;
    const long long drawn = seen.frames / kDrawEvery;
    std::cout << "[ damage ] frames " << seen.frames << ", drawn " << drawn << ", compared " << seen.compared
              << " (" << seen.comparedOverStillLayers << " over kept still layers), pixels redrawn per draw " << (drawn ? seen.pixelsDrawn / drawn : 0) << " of " << frameArea << "\n";
    EXPECT_EQ(seen.mismatched, 0);
    EXPECT_EQ(seen.redrawnWithoutChange, 0);
    EXPECT_GT(seen.compared, 1000) << "the comparison ran through the game";
    EXPECT_GT(seen.comparedOverStillLayers, 10) << "celebrations and busy popups drew over kept still layers";
    EXPECT_LT(seen.pixelsDrawn, drawn * frameArea * 3 / 4) << "much of the window stays as it was";
    EXPECT_GE(run.played.size(), 5u);
}

}  // namespace

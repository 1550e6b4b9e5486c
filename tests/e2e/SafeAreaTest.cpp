// The whole game played at the window shapes the game supports, from a tall phone to a tablet, each
// with and without a banner advert along the bottom. At every screen of the run the layout rule is
// checked on the scene's dump (SafeAreaCheck): the global buttons, the coin counter and the next
// arrow cover nothing a child must see or touch, no tool sits inside an open list's touch area, and
// the guide hands lie inside the window (those are looked at every quarter second too). The run's
// pictures go to safe-area-<shape>/ in the build folder (or $MV_SHOT_DIR); with MV_SAFE_AREA_DUMPS
// set, the dump of every look goes beside them as <moment>.json.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "e2e/WholeGameStages.h"
#include "host/SceneQuery.h"
#include "support/SafeAreaCheck.h"

namespace {

using namespace wholegame;

struct Shape {
    int width, height;
    bool banner;
};

std::string shapeName(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height) + (shape.banner ? "_banner" : "");
}

void PrintTo(const Shape& shape, std::ostream* out) { *out << shapeName(shape); }

std::filesystem::path outputFolder() {
    const char* dir = std::getenv("MV_SHOT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(MV_TEST_BINARY_DIR);
}

std::string scene_name() { return "scene " + std::to_string(static_cast<int>(scene())); }

class SafeArea : public ::testing::TestWithParam<Shape> {};

TEST_P(SafeArea, NothingAChildMustSeeLiesUnderTheGlobalControls) {
    const Shape shape = GetParam();
    const std::filesystem::path folder = outputFolder() / ("safe-area-" + shapeName(shape));
    std::filesystem::remove_all(folder);
    GameHarness::Options options;
    options.width = shape.width;
    options.height = shape.height;
    options.platform = {{"getLanguage", "2"}, {"savePrintScreen", nullptr},
                        {"getSDPictures", (folder / "photo.png").string()}, {"showRewardVideo", nullptr}};
    if (shape.banner) {
        options.platform["getBannerHeight"] = "50";
        options.platform["showBanner"] = nullptr;
        options.platform["hideBanner"] = nullptr;
    }
    GameHarness game(options);
    if (shape.banner) game.platformCallback("onBannerSuccess");  // shown as soon as the game asks
    Play run(game, folder);
    int looked = 0;
    run.look = [&](const std::string& where) {
        ++looked;
        const nlohmann::ordered_json dump = game.dump();
        if (std::getenv("MV_SAFE_AREA_DUMPS")) std::ofstream(folder / (where + ".json")) << dump.dump(1);
        SafeAreaCheck check(dump, shapeName(shape) + " " + where);
        for (const std::string& fault : check.faults()) ADD_FAILURE() << fault;
    };
    // The guide hands move with what they point at (and show only while a finger is down, some of
    // them): they are looked at on every frame, on the live scene.
    std::set<std::string> handFaults;
    game.observeFrames([&] {
        for (const Node* hand : EffectLayer::getInstance()->getChildren()) {
            const std::string& name = hand->getName();
            if (name.size() < 5 || name.compare(name.size() - 5, 5, "_head") != 0 || !hand->isVisible() ||
                hand->getOpacity() == 0)
                continue;
            const engine::Rect box = SceneQuery::screenBox(hand);
            if (box.size.width <= 0) continue;
            const bool inside = box.origin.x >= 0 && box.origin.y >= 0 &&
                                box.origin.x + box.size.width <= static_cast<float>(shape.width) &&
                                box.origin.y + box.size.height <= static_cast<float>(shape.height);
            const std::string fault = shapeName(shape) + " " + scene_name() + ": the guide hand " + name + " tagged " +
                                      std::to_string(hand->getTag()) + " at x " + std::to_string(std::lround(box.origin.x)) + ".." +
                                      std::to_string(std::lround(box.origin.x + box.size.width)) +
                                      " lies partly outside the window";
            if (!inside && handFaults.insert(fault).second) ADD_FAILURE() << fault;
        }
    }, 1);
    playWholeGame(run, (folder / "photo.png").string());
    game.observeFrames(nullptr, 1);
    EXPECT_TRUE(run.sheet.save((folder / "sheet.png").string()));
    EXPECT_GE(looked, 30) << "every screen of the run was looked at";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SafeArea,
                         ::testing::Values(Shape{540, 960, false}, Shape{540, 960, true}, Shape{720, 1560, false},
                                           Shape{720, 1560, true}, Shape{1536, 2048, false},
                                           Shape{1536, 2048, true}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return shapeName(info.param); });

}  // namespace

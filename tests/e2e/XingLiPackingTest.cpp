// The luggage stage played whole, from the map's first stop to the next button, by real taps, traces
// and drags: the packing is found from the shelf items' shapes by a small solver, not written down.
// Screenshots of the bedroom, the letter, the checklist, both filled layers, the zipped case and the
// stage end go to $MV_SHOT_DIR (default: the test's temporary folder). A second case runs the
// readable headless script tests/e2e/scripts/xingli-packing.txt, which plays the same stage.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/E2eShots.h"
#include "engine/ui/MenuItemImage.h"
#include "game/travel/XingLiTestUtil.h"
#include "shell/ButtonLayer.h"

namespace {

using namespace xinglitest;

using e2eshots::shot;

GameHarness::Options english() {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    return options;
}

void tapNextButton(GameHarness& game) {
    const engine::Vec2 next = game.session().windowCentreOf(ButtonLayer::getInstance()->getNextButton());
    game.tap(next.x, next.y);
}

TEST(XingLiPacking, ASolutionFoundFromTheShapesPacksTheSuitcase) {
    GameHarness game(english());
    platformtest::reachHome(game);
    ASSERT_TRUE(game.script("tapnode start\nwait 5"));
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
    // Stop 1 on the map opens the luggage screen.
    ASSERT_TRUE(game.script("tapnode step\nwait 3.5"));
    XingLiView* view = screen();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_XINGLI);

    playToUnzip(game, view, [&](const char* stage) {
        const std::string name = stage;
        shot(game, name == "bedroom" ? "xingli_1_bedroom.png" : name == "letter" ? "xingli_2_letter.png"
                   : name == "checklist" ? "xingli_3_checklist.png" : "xingli_4_closed_case.png");
    });
    traceZipper(game, view);
    game.wait(1);
    shot(game, "xingli_5_unzipping.png");
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK1, 3));

    const std::vector<engine::Node*>& shelf = view->findUINode("xingli/wupin")->getChildren();
    const auto packing = PackingSolver(shelf).solve(2);
    ASSERT_TRUE(packing.has_value()) << "the shelf's shapes fill two layers";
    const GAME_STEP packSteps[] = {XINGLI_PACK1, XINGLI_PACK2};
    const GAME_STEP afterSteps[] = {XINGLI_DIVIDER, XINGLI_CLOSE_HINT};
    for (std::size_t layer = 0; layer < 2; ++layer) {
        ASSERT_TRUE(waitForStep(game, view, packSteps[layer], 1.2));
        const std::vector<Placement>& placements = (*packing)[layer];
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            ASSERT_EQ(view->getStep(), packSteps[layer]) << "the layer is full only after its last item";
            packItem(game, view, p.tag, p.column, p.row);
            EXPECT_EQ(shelfItem(view, p.tag)->getOpacity(), 0) << "tag " << p.tag << " packed at " << p.column << "," << p.row;
        }
        EXPECT_EQ(view->getStep(), afterSteps[layer]);
        game.wait(0.6);
        shot(game, layer == 0 ? "xingli_6_first_layer.png" : "xingli_7_second_layer.png");
    }
    for (engine::Node* item : shelf) EXPECT_EQ(item->getOpacity(), 0) << "tag " << item->getTag();

    tapNode(game, view->findUINode("xingli/xiangzi/kai"));
    ASSERT_TRUE(waitForStep(game, view, XINGLI_ZIP, 1));
    game.wait(0.4);
    traceZipper(game, view);
    game.wait(1);
    shot(game, "xingli_8_zipping.png");
    ASSERT_TRUE(waitForStep(game, view, XINGLI_END, 1.5));
    game.wait(0.8);
    shot(game, "xingli_9_stage_end.png");
    ASSERT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());

    tapNextButton(game);
    game.wait(3.5);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
}

TEST(XingLiPacking, TheHeadlessScriptPlaysTheStage) {
    std::ifstream file(MV_TEST_SOURCE_DIR "/tests/e2e/scripts/xingli-packing.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    GameHarness game(english());
    ASSERT_TRUE(game.script(text.str()));
    XingLiView* view = screen();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getStep(), XINGLI_END);
    for (engine::Node* item : view->findUINode("xingli/wupin")->getChildren()) EXPECT_EQ(item->getOpacity(), 0);
    EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
}

}  // namespace

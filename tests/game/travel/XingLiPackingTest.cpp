// The suitcase never reaches a dead end: the rule that refuses a placement after which the items
// left cannot fill the case, searched over every reachable packing of the real screen, and the
// first layer that used to lock the stage (no 2 x 2 item in it) refused as it is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/travel/XingLiTestUtil.h"
#include "travel/XingLiPacking.h"

namespace {

using namespace xinglitest;

// The shelf items by what they show (tags of "r_csb/1.csb").
constexpr int kDress = 1, kShoes = 2, kCamera = 3, kSunglasses = 4, kTeddy = 5, kUmbrella = 6, kTShirt = 7,
              kDuck = 8;

GameHarness::Options english() {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    return options;
}

TEST(XingLiPackingRules, TwoSquaresNeverShareALayerSoAFirstLayerWithoutOneIsAnEnd) {
    const XingLiPacking::Grid empty{};
    // A first layer that strands the rest: shoes, dress, umbrella, camera and sunglasses fill it exactly ...
    EXPECT_TRUE(XingLiPacking::isFinishable(empty, {kShoes, kDress, kUmbrella, kCamera, kSunglasses}, 0));
    // ... and leave the teddy, the T-shirt and the duck, which no layer holds.
    EXPECT_FALSE(XingLiPacking::isFinishable(empty, {kTeddy, kTShirt, kDuck}, 0));
    EXPECT_TRUE(XingLiPacking::isFinishable(empty, {1, 2, 3, 4, 5, 6, 7, 8}, 1));

    // Shoes across the top and the dress down the right leave one place for a square; the
    // umbrella would take it, wherever it goes.
    XingLiPacking::Grid grid{};
    for (int index : {0, 1, 2, 5}) grid[index] = true;
    const std::vector<int> left = {kTeddy, kCamera, kSunglasses, kTShirt, kDuck};
    for (int column = 1; column <= 3; ++column)
        for (int row = 1; row <= 3; ++row)
            EXPECT_FALSE(XingLiPacking::accepts(grid, left, kUmbrella, column, row, 1)) << column << "," << row;
    EXPECT_TRUE(XingLiPacking::accepts(grid, {kUmbrella, kCamera, kSunglasses, kTShirt, kDuck}, kTeddy, 1, 2, 1));
    // The hint's placement keeps the packing finishable.
    const auto next = XingLiPacking::nextPlacement(grid, {kUmbrella, kTeddy, kCamera, kSunglasses, kTShirt, kDuck}, 1);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->tag, kTeddy);
    EXPECT_EQ(next->column, 1);
    EXPECT_EQ(next->row, 2);

    // A case that cannot be finished anyway (a scene short of items) keeps the plain fit rule.
    EXPECT_TRUE(XingLiPacking::accepts(empty, {}, kCamera, 2, 2, 1));
    EXPECT_FALSE(XingLiPacking::accepts(empty, {}, kTeddy, 3, 1, 1)) << "sticks out of the grid";
}

// Every packing the real screen accepts, both layers, placed through the screen's own fit test
// and placement: no reachable state is stuck short of a full case, and every full first layer
// leaves a second one that the test's own solver (shapes read from the pictures) can fill.
class XingLiPackingSearch {
public:
    XingLiPackingSearch(GameHarness& game, XingLiView* view) : _game(game), _view(view) {}

    // Explores the current layer from the view's state; `onFull` gets each full layer's shelf.
    void explore(const std::function<void(const std::vector<engine::Node*>&)>& onFull) {
        const std::vector<bool>& flags = _view->getCellFlags();
        int key = 0;
        for (int i = 0; i < 9; ++i) key |= flags[i] << i;
        const std::vector<engine::Node*> shelf = shelfLeft();
        for (engine::Node* item : shelf) key |= 1 << (8 + item->getTag());
        if (!_seen.insert(key).second) return;
        ++states;
        if (std::all_of(flags.begin(), flags.end(), [](bool set) { return set; })) {
            onFull(shelf);
            return;
        }
        bool moved = false;
        for (engine::Node* item : shelf) {
            for (int column = 1; column <= 3; ++column) {
                for (int row = 1; row <= 3; ++row) {
                    _view->setDropNode(item);
                    if (_view->decodeZhuang(column, row).empty()) continue;
                    ASSERT_TRUE(_view->addZhuang(column, row));
                    moved = true;
                    item->setOpacity(0);
                    _view->setDropNode(nullptr);
                    explore(onFull);
                    const XIANGZI_TYPE placed = _view->getPlacedItems().back();
                    _view->removeZhuang(placed.node);
                    placed.node->removeFromParent();
                    item->setOpacity(255);
                }
            }
        }
        _view->setDropNode(nullptr);
        EXPECT_TRUE(moved) << "stuck: cells " << key % 512 << ", shelf " << (key >> 9);
    }

    std::vector<engine::Node*> shelfLeft() const {
        std::vector<engine::Node*> left;
        for (engine::Node* item : _view->findUINode("xingli/wupin")->getChildren())
            if (item->getOpacity() != 0) left.push_back(item);
        return left;
    }

    void forgetStates() { _seen.clear(); }
    int states = 0;

private:
    GameHarness& _game;
    XingLiView* _view;
    std::set<int> _seen;
};

TEST(XingLiPackingRules, EverySequenceOfAcceptedPlacementsCanBeFinished) {
    GameHarness game(english());
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    playToPacking(game, view);
    game.wait(0.5);

    XingLiPackingSearch search(game, view);
    std::map<std::vector<int>, std::vector<engine::Node*>> secondLayers;  // by the tags left
    search.explore([&](const std::vector<engine::Node*>& left) {
        std::vector<int> tags;
        for (engine::Node* item : left) tags.push_back(item->getTag());
        EXPECT_TRUE(PackingSolver(left).solve(1).has_value()) << "a first layer leaves an unpackable second one";
        secondLayers.emplace(tags, left);
    });
    const int firstLayerStates = search.states;
    EXPECT_GT(firstLayerStates, 100);
    EXPECT_FALSE(secondLayers.empty());

    // Each second layer the first one can leave, on the screen's own second step.
    std::vector<engine::Node*> all = view->findUINode("xingli/wupin")->getChildren();
    for (const auto& [tags, left] : secondLayers) {
        for (engine::Node* item : all)
            item->setOpacity(std::find(left.begin(), left.end(), item) != left.end() ? 255 : 0);
        view->changeStep(XINGLI_PACK2);
        search.forgetStates();
        int full = 0;
        search.explore([&](const std::vector<engine::Node*>& rest) {
            EXPECT_TRUE(rest.empty());
            ++full;
        });
        EXPECT_GT(full, 0);
    }
    EXPECT_GT(search.states, firstLayerStates);
}

// The known dead end, played with real drags: shoes across the top and the dress down the
// right go in; the umbrella then shows no highlight and flies back wherever it is dropped; the
// teddy and the camera finish the layer, and the second layer packs to the end.
TEST(XingLiPackingRules, TheUmbrellaThatWouldLockTheCaseIsRefusedAndTheCaseStillFills) {
    GameHarness game(english());
    XingLiView* view = reachScreen(game);
    ASSERT_NE(view, nullptr);
    playToPacking(game, view);
    packItem(game, view, kShoes, 1, 1);
    packItem(game, view, kDress, 3, 1);
    ASSERT_EQ(view->getPlacedItems().size(), 2u);

    engine::Node* umbrella = shelfItem(view, kUmbrella);
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}) {
        const engine::Vec2 from = game.session().windowCentreOf(umbrella);
        const engine::Vec2 to = fingerForCell(game, view, umbrella, column, row);
        game.down(from.x, from.y);
        game.frames(1);
        game.move(to.x, to.y);
        game.frames(30);
        int lit = 0;
        for (engine::Node* cell : view->findUINode("gege")->getChildren()) lit += cell->isVisible();
        EXPECT_EQ(lit, 0) << "no preview at " << column << "," << row;
        game.up(to.x, to.y);
        game.wait(0.4);
        EXPECT_EQ(umbrella->getOpacity(), 255);
        EXPECT_TRUE(umbrella->isVisible());
        EXPECT_EQ(view->getPlacedItems().size(), 2u);
    }

    packItem(game, view, kTeddy, 1, 2);
    packItem(game, view, kCamera, 3, 3);
    ASSERT_TRUE(waitForStep(game, view, XINGLI_PACK2, 1.2));
    packItem(game, view, kTShirt, 1, 1);
    packItem(game, view, kUmbrella, 3, 1);
    packItem(game, view, kSunglasses, 1, 3);
    packItem(game, view, kDuck, 3, 3);
    EXPECT_EQ(view->getStep(), XINGLI_CLOSE_HINT);
}

}  // namespace

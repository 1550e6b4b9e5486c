// The makeup tool panel, played through the real game: taps that open lists, pulls that lift the
// paint tools (and not the others), strokes that paint under the tool's tip with a rate-limited
// swish, colours that replace each other only where they are painted again, the blush that needs a
// colour, and the canvases emptied when the screen is left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MakeupTestUtil.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/ButtonLayer.h"
#include "state/DataManager.h"

namespace {

using namespace makeuptest;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr const char* kShadowCanvas = "r_2/huazhuang/ren/r_yanying_0.png";

class MakeupPanel : public ::testing::Test {
protected:
    void SetUp() override {
        view = reachScreen(game);
        ASSERT_NE(view, nullptr);
        openPanel(game, view);
        panel = view->getToolView();
        list = view->getListView();
    }

    // The page a tool stands on.
    int pageOf(const char* name) const {
        for (int page = 1; page <= 6; ++page)
            if (tool(view, page, name)) return page;
        return 0;
    }

    // Moves the held finger in `steps` frames to the window point `to`.
    void glide(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            game.frames(1);
            game.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        }
    }

    // Lifts the eye-shadow brush in colour `colour` and waits until the copy hangs upright.
    Vec2 liftBrush(int colour) {
        DataManager::getInstance()->setHuaZhuangYanYing(colour);
        showPage(game, view, 2);
        const Vec2 finger = pullUp(game, tool(view, 2, "yanying"));
        game.wait(0.6);
        return finger;
    }

    // A pixel of the eye-shadow area where `colourA` and `colourB` differ and both are opaque,
    // searched in the left or right half of the part.
    Vec2 lidPixel(int colourA, int colourB, bool left) {
        const engine::Image* a = source("r_2/huazhuang/ren/r_yanying_" + std::to_string(colourA) + ".png");
        const engine::Image* b = source("r_2/huazhuang/ren/r_yanying_" + std::to_string(colourB) + ".png");
        const int w = a->getWidth(), h = a->getHeight();
        for (int y = h / 2; y < h; ++y)
            for (int x = left ? 10 : w / 2 + 10; x < (left ? w / 2 - 10 : w - 10); ++x) {
                const uint32_t pa = pixel(a, x, y), pb = pixel(b, x, y);
                if ((pa >> 24) > 150 && (pb >> 24) > 150 && pa != pb) return Vec2(x + 0.5f, y + 0.5f);
            }
        ADD_FAILURE() << "no lid pixel where colours " << colourA << " and " << colourB << " differ";
        return Vec2();
    }

    // The window point for the brush's finger that puts its tip (the copy's top-left corner) on
    // a pixel of the eye-shadow part.
    Vec2 fingerOnLid(Vec2 lid) {
        return fingerFor(game, dragCopy(), world(facePart(view, "yanying"), lid), 0.8f, 0.8f);
    }

    GameHarness game;
    HuaZhuangView* view = nullptr;
    HuaZhuangToolView* panel = nullptr;
    HuaZhuangListView* list = nullptr;
};

TEST_F(MakeupPanel, EveryToolTapOpensItsListOnceAndTurningThePageClosesIt) {
    const struct {
        const char* tool;
        int kind;
    } taps[] = {
        {"yanjing", 2}, {"yanxian", 4}, {"yanying_ping", 3}, {"yanying", 3}, {"jiemao1", 5}, {"jiemao3", 5},
        {"meimao2", 6}, {"saihong", 7}, {"kouhong", 8}, {"toufa", 9}, {"erhuan", 10}, {"maozi", 11},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.tool);
        showPage(game, view, pageOf(tap.tool));
        tapAt(game, tool(view, panel->getCurrentPage(), tap.tool));
        game.wait(0.6);
        EXPECT_EQ(list->getCurrentKind(), tap.kind);
        EXPECT_TRUE(list->isVisible());
    }
    // The same tool again keeps the icons; a new page closes the list; then it opens again.
    showPage(game, view, 6);
    tapAt(game, tool(view, 6, "maozi"));
    game.wait(0.6);
    const std::vector<ListIconView*> icons = list->getIcons();
    tapAt(game, tool(view, 6, "maozi"));
    game.wait(0.6);
    EXPECT_EQ(list->getIcons(), icons);
    showPage(game, view, 5);
    EXPECT_EQ(list->getCurrentKind(), HUAZHUANG_LIST_NONE);
    game.wait(0.7);
    EXPECT_FALSE(list->isVisible());
    showPage(game, view, 6);
    tapAt(game, tool(view, 6, "maozi"));
    game.wait(0.6);
    EXPECT_EQ(list->getCurrentKind(), HUAZHUANG_LIST_MAOZI);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(MakeupPanel, PullingLiftsOnlyPaintToolsAndOpensTheirList) {
    const struct {
        const char* tool;
        const char* copy;  // null: not lifted
        int kind;          // the list's kind afterwards
    } pulls[] = {
        {"yanjing", nullptr, 1},
        {"toufa", nullptr, 1},
        {"erhuan", nullptr, 1},
        {"maozi", nullptr, 1},
        {"yanxian", "r_2/huazhuang/sy/r_yanxian_sy.png", 4},
        {"jiemao2", "r_2/huazhuang/sy/r_jeimao_sy_2.png", 5},
        {"meimao3", "r_2/huazhuang/sy/r_meibi_sy_3.png", 6},
        {"kouhong", "r_2/huazhuang/sy/r_kouhong_sy.png", 8},
    };
    for (const auto& pull : pulls) {
        SCOPED_TRACE(pull.tool);
        showPage(game, view, pageOf(pull.tool));
        list->addList(HUAZHUANG_LIST_NONE);
        Node* item = tool(view, panel->getCurrentPage(), pull.tool);
        const Vec2 finger = pullUp(game, item);
        Sprite* copy = dragCopy();
        EXPECT_EQ(list->getCurrentKind(), pull.kind);
        if (!pull.copy) {
            EXPECT_EQ(copy, nullptr);
            game.up(finger.x, finger.y);
            game.wait(0.3);
            EXPECT_EQ(list->getCurrentKind(), pull.kind) << "a pull is not a tap";
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getFileName(), pull.copy);
        EXPECT_FALSE(item->isVisible()) << "the tool leaves the panel while its copy travels";
        game.up(finger.x, finger.y);
        game.wait(0.4);
        EXPECT_EQ(dragCopy(), nullptr);
        EXPECT_TRUE(item->isVisible());
    }
}

TEST_F(MakeupPanel, PaletteAndBrushLiftTheBrushWithTheChosenColourOnItsTip) {
    DataManager::getInstance()->setHuaZhuangYanYing(5);
    showPage(game, view, 2);
    const Vec2 finger = pullUp(game, tool(view, 2, "yanying_ping"));
    Sprite* copy = dragCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFileName(), "r_2/huazhuang/sy/r_kh_sy.png");
    EXPECT_FALSE(tool(view, 2, "yanying")->isVisible());
    EXPECT_TRUE(tool(view, 2, "yanying_ping")->isVisible());
    Sprite* colour = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    for (Node* child : copy->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) colour = sprite;
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) sparkle = system;
    }
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getFileName(), "r_2/huazhuang/sy/r_yanyin_5.png");
    EXPECT_EQ(colour->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(colour->getPositionX(), 2.5f);
    EXPECT_FLOAT_EQ(colour->getPositionY(), 117.2f);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->getPositionX(), 1.0f);
    EXPECT_FLOAT_EQ(sparkle->getPositionY(), 118.5f);
    game.up(finger.x, finger.y);
}

TEST_F(MakeupPanel, BlushBrushNeedsAColourAndLeavesItsCompactOnTheTable) {
    showPage(game, view, 5);
    Node* compact = tool(view, 5, "saihong");
    DataManager::getInstance()->setHuaZhuangSaiHong(0);
    Vec2 finger = pullUp(game, compact);
    EXPECT_EQ(list->getCurrentKind(), HUAZHUANG_LIST_SAIHONG) << "the list opens for the player to choose";
    EXPECT_EQ(dragCopy(), nullptr);
    game.up(finger.x, finger.y);
    game.wait(0.4);

    DataManager::getInstance()->setHuaZhuangSaiHong(3);
    finger = pullUp(game, compact);
    Sprite* copy = dragCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFileName(), "r_2/huazhuang/sy/r_saihong_sy.png");
    EXPECT_TRUE(compact->isVisible());
    Node* sparkle = nullptr;
    for (Node* child : copy->getChildren())
        if (dynamic_cast<engine::ParticleSystem*>(child)) sparkle = child;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getLocalZOrder(), -1) << "the blush brush's sparkle twinkles behind it";
    game.up(finger.x, finger.y);
}

TEST_F(MakeupPanel, BrushPaintsItsColourUnderItsTipWithASwishAtMostEveryThreeTenths) {
    const Vec2 lid = lidPixel(3, 4, true);
    Vec2 finger = liftBrush(3);
    const int swishes = game.soundCount("effect");
    const Vec2 onLid = fingerOnLid(lid);
    glide(finger, onLid, 10);
    finger = onLid;
    // A second on the lid, one pixel a frame to the right: the swish starts again as soon as its
    // 0.3 s are over, never sooner.
    const std::size_t before = game.sounds("effect").size();
    glide(finger, Vec2(finger.x + 60, finger.y), 60);
    game.frames(2);
    std::vector<double> times;
    const auto effects = game.sounds("effect");
    for (std::size_t i = before; i < effects.size(); ++i)
        if (effects[i]["file"] == "shua.mp3") times.push_back(effects[i]["t"].get<double>());
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.3 - 1e-6);
        EXPECT_LE(times[i] - times[i - 1], 0.3 + 1.5 / 60);
    }
    EXPECT_GT(game.soundCount("effect"), swishes);

    // The painted pixel is the source's, and it lies under the tip: the copy's top-left corner.
    const engine::Image* painted = canvas(kShadowCanvas);
    const engine::Image* colour = source("r_2/huazhuang/ren/r_yanying_3.png");
    EXPECT_EQ(pixel(painted, int(lid.x), int(lid.y)), pixel(colour, int(lid.x), int(lid.y)));
    // Far from the stroke (the other eye's lid) nothing changed.
    const Vec2 other = lidPixel(3, 4, false);
    EXPECT_EQ(pixel(painted, int(other.x), int(other.y)) >> 24, 0u);
    Sprite* copy = dragCopy();
    const Vec2 tip = world(copy, Vec2(0, copy->getContentSize().height));
    const Vec2 tipOnPart = facePart(view, "yanying")->convertToNodeSpace(tip);
    EXPECT_EQ(pixel(painted, int(tipOnPart.x), int(tipOnPart.y)),
              pixel(colour, int(tipOnPart.x), int(tipOnPart.y)));
    game.up(finger.x + 60, finger.y);
}

TEST_F(MakeupPanel, StrokeThatNeverReachesTheFaceIsSilentAndChangesNothing) {
    Vec2 finger = liftBrush(2);
    const int effects = game.soundCount("effect");
    // Along the table, well below the face.
    glide(finger, Vec2(finger.x - 150, finger.y), 40);
    game.up(finger.x - 150, finger.y);
    game.wait(0.4);
    EXPECT_EQ(game.soundCount("effect"), effects);
    EXPECT_TRUE(unpainted(kShadowCanvas));
}

TEST_F(MakeupPanel, AnotherColourReplacesTheFirstOnlyWhereItIsPaintedAgain) {
    const Vec2 left = lidPixel(2, 6, true), right = lidPixel(2, 6, false);
    // Colour 2 from the left lid to the right one...
    Vec2 finger = liftBrush(2);
    Vec2 at = fingerOnLid(left);
    glide(finger, at, 10);
    const Vec2 end = fingerOnLid(right);
    glide(at, end, 30);
    game.up(end.x, end.y);
    game.wait(0.4);
    // ...then colour 6 on the left lid only.
    finger = liftBrush(6);
    at = fingerOnLid(left);
    glide(finger, at, 10);
    game.frames(3);
    game.up(at.x, at.y);
    const engine::Image* painted = canvas(kShadowCanvas);
    EXPECT_EQ(pixel(painted, int(left.x), int(left.y)),
              pixel(source("r_2/huazhuang/ren/r_yanying_6.png"), int(left.x), int(left.y)));
    EXPECT_EQ(pixel(painted, int(right.x), int(right.y)),
              pixel(source("r_2/huazhuang/ren/r_yanying_2.png"), int(right.x), int(right.y)));
}

TEST_F(MakeupPanel, LeavingEmptiesTheCanvasesAndTheNextVisitShowsAnUnpaintedFaceInTheSameColours) {
    Vec2 finger = liftBrush(4);
    const Vec2 at = fingerOnLid(lidPixel(4, 1, true));
    glide(finger, at, 10);
    glide(at, Vec2(at.x + 30, at.y), 10);
    game.up(at.x + 30, at.y);
    game.wait(0.4);
    ASSERT_FALSE(unpainted(kShadowCanvas));

    tapAt(game, ButtonLayer::getInstance()->getNextButton());
    game.wait(1.5);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_ZHUANGBAN);
    EXPECT_NE(DataManager::getInstance()->getSaveFace(), nullptr);
    for (const char* file : huaZhuangTables().exitCanvases) EXPECT_TRUE(unpainted(file)) << file;

    ScreenManager::getInstance()->changeScene(SCENE_HUAZHUANG, true);
    game.wait(1.4);
    HuaZhuangView* again = screen();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DataManager::getInstance()->getHuaZhuangYanYing(), 4);
    auto* part = dynamic_cast<Sprite*>(facePart(again, "yanying"));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getFileName(), kShadowCanvas);
}

}  // namespace

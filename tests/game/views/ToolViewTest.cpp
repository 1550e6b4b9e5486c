// ToolView: taps against drags and swipes, the pull out of the strip, the item on top, boxes,
// the flight in and out with its touch lock, and putting items back.
#include "views/ToolView.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/views/DemoPanels.h"
#include "game/views/ViewTestViews.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

using namespace engine;

namespace {

// These must equal the window that GameHarness opens when no options are given, since the expected
// flight distances are computed from them.
constexpr float kWinW = 540, kWinH = 960;

// Here the height decides: 960 / 1210 = 0.7934 against 540 / 680 = 0.7941.
float smallScale() { return ScreenManager::getScreenSmallScale(680, 1210); }

// The demo strip on the UI layer, above a view on the main layer that claims whatever the strip
// does not, so a touch the strip lets through is seen arriving there.
struct Strip {
    // The harness must outlive the strip. The two views belong to their layers after the
    // constructor, so the pointers are plain.
    GameHarness& game;
    CountingView* below = CountingView::create();
    DemoToolView* panel = DemoToolView::create();

    explicit Strip(GameHarness& g) : game(g) {
        MainLayer::getInstance()->addChild(below);
        UiLayer::getInstance()->addChild(panel);
        game.frames(1);
    }
    // Looks only among the direct children of "tool1". An unknown name gives a null node, which
    // the callers do not check for.
    Node* item(const std::string& name) const {
        return panel->getToolNode()->getChildByName("tool1")->getChildByName(name);
    }
    // In window pixels with y running down, as the harness's touch calls expect, and not in the
    // y-up units of node positions.
    Vec2 centre(const std::string& name) const { return game.session().windowCentreOf(item(name)); }
    // Press at `from`, move by (dx, dy) window pixels in `steps` frames and lift there.
    void stroke(const Vec2& from, float dx, float dy, int steps = 3) {
        // The moves are evenly spaced and the last one already reaches the full offset: dx = 51 in
        // three steps gives 17, 34 and 51. The lift then happens at that same point, so the
        // release adds no further distance.
        game.down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            game.frames(1);
            game.move(from.x + dx * i / steps, from.y + dy * i / steps);
        }
        game.frames(1);
        game.up(from.x + dx, from.y + dy);
    }
};

}  // namespace

// The limit applies to each axis on its own and includes 50: a wander of (-50, 50) is still a tap.
// 50.9 is cut down to 50 and passes, while 51 does not.
TEST(ToolViewTouch, ATapIsAReleaseWithinFiftyUnitsOnBothAxes) {
    struct Case {
        float dx, dy;
        bool tap;
    };
    // Moves in window pixels (y down); the wander is truncated to whole units before the test.
    const Case cases[] = {{0, 0, true}, {40, -30, true}, {-50, 50, true}, {50.9f, 0, true},
                          {51, 0, false}, {0, -51, false}, {-70, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved " << c.dx << ", " << c.dy);
        // A new harness for each case starts the call log and the list of played sounds empty, so
        // the counts below belong to one stroke.
        GameHarness game;
        Strip strip(game);
        strip.panel->startsDrag = false;  // the press is asked for a drag and refuses it
        strip.stroke(strip.centre("shuazi"), c.dx, c.dy);
        EXPECT_EQ(strip.panel->log.count("began:shuazi"), 1);
        EXPECT_EQ(strip.panel->log.count("click:shuazi"), c.tap ? 1 : 0);
        // A refused drag gets neither moves nor an end, even for the strokes that are too long to
        // be taps.
        EXPECT_EQ(strip.panel->log.count("ended"), 0);
        EXPECT_EQ(strip.panel->log.count("moved"), 0);
        EXPECT_EQ(effectCount(game, "click_btn.mp3"), c.tap ? 1 : 0);
        EXPECT_EQ(strip.below->began, 0) << "the strip claimed the press";
    }
}

TEST(ToolViewTouch, APressThatStartsADragSendsMovesAndTheReleaseToTheDropOperations) {
    GameHarness game;
    Strip strip(game);
    const Vec2 at = strip.centre("shuazi");
    game.down(at.x, at.y);
    // The demo panel reads the click node inside onToolDropBegan, so it was set at that point; it
    // is cleared once the drag is accepted, and the release can no longer turn into a click.
    EXPECT_EQ(strip.panel->getClickNode(), nullptr) << "the drag has begun";
    ASSERT_NE(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    EXPECT_FALSE(strip.item("shuazi")->isVisible());
    game.frames(1);
    game.move(at.x + 5, at.y - 5);  // a few units: still the drag, never a tap
    game.frames(1);
    game.up(at.x + 5, at.y - 5);
    EXPECT_EQ(strip.panel->log.calls, (std::vector<std::string>{"began:shuazi", "moved", "ended"}));
    EXPECT_EQ(effectCount(game, "click_btn.mp3"), 0);
    // The copy needs 0.3 s to return, and the tool stays hidden until it arrives.
    game.wait(0.3);
    EXPECT_TRUE(strip.item("shuazi")->isVisible()) << "the copy flew home";
}

TEST(ToolViewTouch, WithDropMoveTheDragBeginsOnceTheToolIsPulledSixtyUnitsOutOfTheStrip) {
    struct Case {
        // Measured in design units, so 60 becomes 60 * 0.7934 = 47.6 window pixels and 59 becomes
        // 46.8. Both are below the 50 of the tap test, which shows that the pull has a limit of
        // its own.
        float pull;     // design units, times the small scale
        bool vertical;  // pulled to the left instead of up
        bool drag;
    };
    const Case cases[] = {{59, false, false}, {60, false, true}, {59, true, false}, {60, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pull << (c.vertical ? " left" : " up"));
        GameHarness game;
        Strip strip(game);
        strip.panel->setDropType(TOOL_DROP_MOVE);
        strip.panel->setIsVertical(c.vertical);
        const Vec2 at = strip.centre("shuazi");
        const float d = c.pull * smallScale();
        game.down(at.x, at.y);
        // In this mode onToolDropBegan waits for the pull, unlike the default mode, where the
        // press itself asks for the drag.
        EXPECT_EQ(strip.panel->log.calls.size(), 0u) << "a press only selects";
        game.frames(1);
        // Pulled out, then back towards the strip: released 40 units from the press.
        if (c.vertical) game.move(at.x - d, at.y);
        else game.move(at.x, at.y - d);
        game.frames(1);
        if (c.vertical) game.move(at.x - 40, at.y);
        else game.move(at.x, at.y - 40);
        game.frames(1);
        if (c.vertical) game.up(at.x - 40, at.y);
        else game.up(at.x, at.y - 40);
        if (c.drag) {
            // The move that crosses the limit starts the drag and is not reported as "moved"; only
            // the second move is. Coming back towards the strip does not cancel the drag.
            EXPECT_EQ(strip.panel->log.calls, (std::vector<std::string>{"began:shuazi", "moved", "ended"}));
        } else {
            // The pull stayed under the limit and the release is 40 pixels from the press, within
            // the 50 allowed, so it counts as a tap.
            EXPECT_EQ(strip.panel->log.calls, (std::vector<std::string>{"click:shuazi"}));
        }
    }
}

TEST(ToolViewTouch, APressHitsTheItemDrawnOnTopAndNeverTheDecorationsOrShadows) {
    GameHarness game;
    Strip strip(game);
    strip.panel->startsDrag = false;
    // Where the two tilted tools overlap: "lan" comes later in its group.
    const Vec2 between = (strip.centre("hong") + strip.centre("lan")) * 0.5f;
    // Halfway between the two centres lies inside both tools, so drawing order alone decides which
    // one is hit.
    game.tap(between.x, between.y);
    EXPECT_EQ(strip.panel->log.calls, (std::vector<std::string>{"began:lan", "click:lan"}));
    // "noclick" and a shadow lying in the open: the touch goes through to the view below.
    strip.panel->log.calls.clear();
    const Vec2 shadow = game.session().windowCentreOf(strip.panel->getYingZi(strip.item("shuazi")));
    // The second point is 8 window pixels below the shadow's centre, as y runs down here.
    for (const Vec2& p : {strip.centre("noclick"), Vec2(shadow.x, shadow.y + 8)}) game.tap(p.x, p.y);
    EXPECT_TRUE(strip.panel->log.calls.empty());
    // One press for each of the two points, so both went through the strip to the layer
    // underneath.
    EXPECT_EQ(strip.below->began, 2);
}

TEST(ToolViewBoxes, ATapOnTheClosedBoxOpensItAndAnyOtherTapClosesItWithTheShadows) {
    GameHarness game;
    Strip strip(game);
    strip.panel->startsDrag = false;
    Node* closed = strip.item("hezi_guan");
    Node* open = strip.item("hezi_kai");
    // The two pictures of the box are always expected in opposite states, and each shadow follows
    // its own picture. Checking the four together catches a change that updates a picture but
    // forgets its shadow.
    auto expectOpen = [&](bool isOpen) {
        EXPECT_EQ(open->isVisible(), isOpen);
        EXPECT_EQ(closed->isVisible(), !isOpen);
        EXPECT_EQ(strip.panel->getYingZi(open)->isVisible(), isOpen);
        EXPECT_EQ(strip.panel->getYingZi(closed)->isVisible(), !isOpen);
    };
    {
        SCOPED_TRACE("entered: initTool closes every box");
        expectOpen(false);
    }
    const Vec2 box = strip.centre("hezi_guan");
    game.tap(box.x, box.y);
    {
        SCOPED_TRACE("tap on the closed picture");
        expectOpen(true);
        // The open box is known by the part of the name its two pictures share, without "_guan" or
        // "_kai".
        EXPECT_EQ(strip.panel->getOpenHeZiName(), "hezi");
    }
    game.tap(box.x, box.y);  // now the open picture is the one hit
    {
        SCOPED_TRACE("tap on the open picture");
        // The point is the centre of the closed picture, but that one is hidden now, so the press
        // must go to the open picture in the same place.
        EXPECT_EQ(strip.panel->log.count("click:hezi_kai"), 1);
        expectOpen(false);
    }
    // Opens the box again so that the tap on the brush below has something to close.
    game.tap(box.x, box.y);
    const Vec2 other = strip.centre("shuazi");
    game.tap(other.x, other.y);
    {
        SCOPED_TRACE("tap on another tool");
        expectOpen(false);
    }
    // Called directly, without a touch: the closed picture opens the box, and null then closes it
    // as a tap on another tool would.
    strip.panel->onDecodeHeZiState(closed);
    strip.panel->onDecodeHeZiState(nullptr);
    {
        SCOPED_TRACE("null closes");
        expectOpen(false);
    }
}

TEST(ToolViewFlight, ThePanelFliesFourHundredUnitsWithItsTouchesLockedWhenAsked) {
    struct Case {
        int direction;
        bool come;
        Vec2 from, to;  // window pixels of the panel's position
    };
    // The 400 design units are scaled by each axis on its own, not by the small scale: 400 * 540 /
    // 680 = 317.6 pixels sideways and 400 * 960 / 1210 = 317.4 down. Coming in starts at that
    // offset and ends at 0; going out is the reverse.
    const Case cases[] = {
        {TOOL_COME_RIGHT, true, {400 * kWinW / 680, 0}, {0, 0}},
        {TOOL_COME_DOWN, true, {0, -400 * kWinH / 1210}, {0, 0}},
        {TOOL_EXIT_RIGHT, false, {0, 0}, {400 * kWinW / 680, 0}},
        {TOOL_EXIT_DOWN, false, {0, 0}, {0, -400 * kWinH / 1210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction);
        GameHarness game;
        Strip strip(game);
        ToolView* panel = strip.panel;
        if (c.come) {
            // Hidden first, to show that addComeAction makes the panel visible itself.
            panel->setVisible(false);
            panel->addComeAction(c.direction, true);
            EXPECT_TRUE(panel->isVisible());
        } else {
            panel->addExitAction(c.direction, true);
        }
        // No frame has run yet, so the starting place and the touch lock must be set by the call
        // itself and not by the first step of the flight.
        EXPECT_FLOAT_EQ(panel->getPositionX(), c.from.x);
        EXPECT_FLOAT_EQ(panel->getPositionY(), c.from.y);
        EXPECT_FALSE(panel->getTouchListener()->isEnabled());
        // The flight takes 30 frames, 0.5 s. The lock must still hold on frame 29 and the end
        // state must be there on frame 30.
        game.frames(29);
        EXPECT_FALSE(panel->getTouchListener()->isEnabled());
        game.frames(1);
        EXPECT_FLOAT_EQ(panel->getPositionX(), c.to.x);
        EXPECT_FLOAT_EQ(panel->getPositionY(), c.to.y);
        // Arrived: touches back; gone: hidden, and touches stay off.
        EXPECT_EQ(panel->getTouchListener()->isEnabled(), c.come);
        EXPECT_EQ(panel->isVisible(), c.come);
    }
}

TEST(ToolViewFlight, AnotherDirectionOnlyLocksAndAFlightWithoutLockLeavesTouchesOn) {
    GameHarness game;
    Strip strip(game);
    ToolView* panel = strip.panel;
    panel->addComeAction(TOOL_COME_RIGHT, false);
    EXPECT_TRUE(panel->getTouchListener()->isEnabled());
    // Lets the first flight finish, so the panel is at rest at the origin before the next call.
    game.wait(0.5);
    // 7 matches no direction: touches are locked, but no flight starts, so nothing ends to hide
    // the panel or unlock it.
    panel->addExitAction(7, true);
    game.wait(1);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->getTouchListener()->isEnabled());
}

TEST(ToolViewItems, InitToolPutsEveryItemBackWhereAndAsItStarted) {
    GameHarness game;
    // Two decorations that share name and tag keep their own places.
    DemoToolView* panel = DemoToolView::create();
    Node* group = panel->getToolNode()->getChildByName("tool1");
    Node* twins[2] = {Node::create(), Node::create()};
    for (int i = 0; i < 2; ++i) {
        twins[i]->setName("noclick");
        twins[i]->setPosition(10.0f + 100 * i, 5);
        group->addChild(twins[i]);
    }
    // The twins joined before the panel enters, so they are among the items whose starting places
    // are kept. Sharing a name and a tag, they would get one place between them if places were
    // looked up by either.
    UiLayer::getInstance()->addChild(panel);
    game.frames(1);
    Node* tool = group->getChildByName("hong");
    const Vec2 start = tool->getPosition();
    const float rotation = tool->getRotation();
    panel->setClickNode(tool);
    panel->onToolClickShake();
    panel->onToolClickMove();
    game.wait(0.7);
    // Makes sure that the tool really moved; otherwise the checks after initTool would hold
    // without it doing anything.
    ASSERT_NE(tool->getPosition(), start);
    tool->setVisible(false);
    for (Node* twin : twins) twin->setPosition(300, 300);

    panel->initTool();
    EXPECT_EQ(tool->getPosition(), start);
    EXPECT_FLOAT_EQ(tool->getRotation(), rotation);
    EXPECT_TRUE(tool->isVisible());
    // An action left running would carry the tool away again after it had been put back.
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(twins[0]->getPosition(), Vec2(10, 5));
    EXPECT_EQ(twins[1]->getPosition(), Vec2(110, 5));
}

TEST(ToolViewItems, TheTapResponsesMoveTheToolAndHideOrShowItsShadow) {
    GameHarness game;
    Strip strip(game);
    ToolView* panel = strip.panel;
    Node* tool = strip.item("shuazi");
    Node* shadow = panel->getYingZi(tool);
    const Vec2 start = tool->getPosition();

    panel->setClickNode(tool);
    panel->onToolClickJump();
    game.frames(1);
    EXPECT_FALSE(shadow->isVisible());
    // 15 frames in total, half of the 0.5 s jump, where it is highest.
    game.frames(14);
    EXPECT_NEAR(tool->getPositionY(), start.y + 50, 0.5) << "top of the jump at 0.25 s";
    // Frame 30 is the landing. The position is compared exactly, so the jump must end on the
    // starting point without drift.
    game.frames(15);
    EXPECT_EQ(tool->getPosition(), start);
    EXPECT_TRUE(shadow->isVisible());

    // The drop variants act on the drop node; the end puts it back and shows its shadow.
    panel->setDropNode(tool);
    panel->onToolClickDropMove();
    // The tool has been lifted by 30 units at this point, and the shadow stays hidden until
    // onToolClickDropMoveEnd.
    game.wait(0.2);
    EXPECT_NEAR(tool->getPositionY(), start.y + 30, 1e-3);
    EXPECT_FALSE(shadow->isVisible());
    game.wait(0.4);
    panel->onToolClickDropMoveEnd();
    EXPECT_EQ(tool->getPosition(), start);
    EXPECT_FLOAT_EQ(tool->getRotation(), 0);
    EXPECT_TRUE(shadow->isVisible());

    panel->onForeverJumpTool("shuazi", true);
    // The endless jump hides the shadow through its opacity, whereas the single jump above used
    // its visible flag.
    EXPECT_EQ(shadow->getOpacity(), 0);
    // Six jumps of 0.5 s take 3 s, and another 0.25 s is the top of the seventh. A repeat that
    // stopped after six would leave the tool on the ground here.
    game.wait(3.25);
    EXPECT_NEAR(tool->getPositionY(), start.y + 50, 0.5) << "still jumping after six jumps";
}

TEST(ToolViewItems, PoppedInButtonsArriveOneAfterAnotherWhileThePanelIgnoresTouches) {
    GameHarness game;
    Strip strip(game);
    ToolView* panel = strip.panel;
    Node* group = panel->getToolNode()->getChildByName("tool1");
    // A copy of the child list, so the order and the homes recorded next stay fixed while the
    // buttons are animated.
    const std::vector<Node*> items = group->getChildren();
    std::vector<Vec2> homes;
    for (Node* item : items) homes.push_back(item->getPosition());
    panel->addTanChuBtn(group);
    // The buttons are hidden at once, before any frame runs, so they do not flash in their final
    // places.
    for (Node* item : items) EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(panel->getTouchListener()->isEnabled());
    game.frames(6);  // 0.1 s: the first shows 200 units to the right; the second waits 0.2 s more
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_NEAR(items[0]->getPositionX(), homes[0].x + 200, 0.5);
    EXPECT_FALSE(items[1]->isVisible());
    // Counted from the call: five buttons, for example, would give 36 + 60 = 96 frames, or 1.6 s.
    const int unlockFrame = 36 + 12 * int(items.size());  // 0.6 + 0.2 s a button
    // Six frames have passed already, so this stops one frame short of the unlock; the single
    // frame after it must bring the touches back.
    game.frames(unlockFrame - 6 - 1);
    EXPECT_FALSE(panel->getTouchListener()->isEnabled());
    game.frames(1);
    EXPECT_TRUE(panel->getTouchListener()->isEnabled());
    // Leaves time for the last buttons to settle, since the positions are compared exactly with
    // their homes.
    game.wait(0.5);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(items[i]->isVisible());
        EXPECT_EQ(items[i]->getPosition(), homes[i]) << items[i]->getName();
    }
}

namespace {

// A strip at the edge of what scene files accept: a tool whose anchor and size are both 10^6, so
// that its box lies some 10^12 units away (about -7.9e11 window pixels on this window).
class EdgeToolView : public DemoPanel<ToolView> {
public:
    // Static because create() takes no arguments while onRun needs the path. It must be set before
    // create() is called.
    static std::string file;
    static EdgeToolView* create() { return createView<EdgeToolView>(); }
    const char* getTypeName() const override { return "EdgeToolView"; }
    void onRun() override { loadUI(file.c_str()); }
};
std::string EdgeToolView::file;

}  // namespace

TEST(ToolViewTouch, TouchesOnAToolAtTheEdgeOfTheSceneFileRangesAreTapsOrSwipesLikeAnyOther) {
    // The process id keeps test processes that run at the same time from sharing one file.
    EdgeToolView::file = ::testing::TempDir() + "/edge_tool_panel_" + std::to_string(::getpid()) + ".csb";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first panel loads it.
    std::ofstream(EdgeToolView::file) << R"({"format": "mv-scene", "version": 1, "designSize": [680, 1210],
      "root": {"type": "Node", "name": "root", "size": [680, 1210], "anchor": [0, 0], "children": [
        {"type": "Node", "name": "tool", "children": [{"type": "Node", "name": "tool1", "children": [
          {"type": "Sprite", "name": "shuazi", "file": "demo/panel_pink.png", "position": [100, 112]},
          {"type": "Node", "name": "far", "size": [1000000, 1000000], "anchor": [1000000, 1000000],
           "position": [-1000000, 1000000]}]}]}]}})";
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        bool click;
    };
    // Press and release are named by tool. Between the two tools lie some 7.9e11 pixels, far more
    // than an int holds, and that distance must still be read as a swipe and not wrap round into a
    // tap.
    const Case cases[] = {
        {"a tap on the far tool", "far", "far", true},
        {"from the far tool onto the screen", "far", "shuazi", false},
        {"from the screen out to the far tool", "shuazi", "far", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        EdgeToolView* panel = EdgeToolView::create();
        // The drag is refused, so the release alone decides between a tap and a swipe.
        panel->startsDrag = false;
        UiLayer::getInstance()->addChild(panel);
        game.frames(1);
        Node* strip = panel->getToolNode()->getChildByName("tool1");
        const Vec2 from = game.session().windowCentreOf(strip->getChildByName(c.from));
        const Vec2 to = game.session().windowCentreOf(strip->getChildByName(c.to));
        if (std::string(c.from) == "far") {
            EXPECT_LT(from.x, -1e11f) << "the tool lies far outside any int";
        }
        // No move is sent in between, so the distance has to be judged from the press and the
        // release.
        game.down(from.x, from.y);
        game.frames(1);
        game.up(to.x, to.y);
        // The press finds its tool even at the far position, and a release over the other tool
        // must not change which one it belongs to.
        EXPECT_EQ(panel->log.count(std::string("began:") + c.from), 1);
        EXPECT_EQ(panel->log.count(std::string("click:") + c.from), c.click ? 1 : 0);
    }
    // Removed only after the loop, because each case loads the file again.
    std::remove(EdgeToolView::file.c_str());
}

// Tool panels and item lists played through touches alone on a demo room of their own: a strip of
// tools that flies in, a box that opens, a tool pulled out as a copy, a list that slides in,
// scrolls inside its clip, marks the tapped item and closes on a touch beside it, and a paged
// panel that opens from its last page and turns one page a swipe.
//
// The steps are the readable script tests/e2e/scripts/tools-demo.txt, run block by block; the
// script writes its screenshots to /tmp/tools-demo-*.png.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "e2e/ScriptBlocks.h"
#include "engine/scene/Sprite.h"
#include "game/views/DemoList.h"
#include "game/views/DemoPanels.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {

class DemoRoom;

// The strip of the room: "lan" opens the list, "hong" swaps the strip for the paged panel.
class RoomStrip : public DemoToolView {
public:
    static RoomStrip* create() { return createView<RoomStrip>(); }
    std::function<void(const std::string&)> onTool;
    void onEnter() override {
        DemoToolView::onEnter();
        setDropType(TOOL_DROP_MOVE);  // taps are taps; a tool pulled up is dragged
    }
    void onToolClick(Touch* touch) override {
        DemoToolView::onToolClick(touch);
        if (onTool) onTool(getClickNode()->getName());
    }
};

// The room: the demo background, the strip at the bottom, the list at the right (hidden until
// asked for) and the paged panel (hidden until the strip leaves). Counts the touches that reach
// it past the panels and the list.
class DemoRoom : public BaseView {
public:
    static DemoRoom* create() { return createView<DemoRoom>(); }
    const char* getTypeName() const override { return "DemoRoom"; }

    RoomStrip* strip = nullptr;
    DemoPagedToolView* pages = nullptr;
    DemoListView* list = nullptr;
    int touches = 0;

    void onRun() override {
        Node* bg = ReaderManager::getNodeFromStudio("demo/views_demo.csb", ALIGN_CENTER, SCALE_BIG, 680, 1210);
        // Only the room's wall and floor: the suitcase and its button belong to the other demo.
        for (const char* name : {"open", "tool", "yingzi"}) bg->removeChildByName(name);
        setUIBgNode(bg);
        addChild(bg);

        strip = RoomStrip::create();
        strip->setName("strip");
        strip->onTool = [this](const std::string& name) {
            if (name == "lan") {
                list->addList(100, 1);
                list->setIsClickClose(true);  // a touch beside the list closes it
            }
            if (name == "hong") swapToPages();
        };
        addChild(strip);

        pages = DemoPagedToolView::create();
        pages->setName("pages");
        pages->setVisible(false);
        addChild(pages);

        list = DemoListView::create();
        list->setName("list");
        list->setVisible(false);
        addChild(list);
    }
    void onEnter() override {
        BaseView::onEnter();
        strip->addComeAction(TOOL_COME_DOWN, true);
    }
    bool onTouchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }

private:
    void swapToPages() {
        list->setListVisible(false);
        strip->addExitAction(TOOL_EXIT_DOWN, true);
        pages->addComeAction(TOOL_COME_DOWN, true);
        pages->initPage(false);
    }
};

}  // namespace

TEST(ToolsDemo, PanelsAndAListThroughTouchesAlone) {
    GameHarness game;
    game.wait(12.5);  // the logo, then the home screen
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    DemoRoom* room = DemoRoom::create();
    MainLayer::getInstance()->addChild(room);
    Node* group = room->strip->getToolNode()->getChildByName("tool1");
    auto tool = [&](const char* name) { return group->getChildByName(name); };
    TableView* table = nullptr;

    const std::map<std::string, std::function<void()>> checks = {
        {"strip-arrived",
         [&] {
             EXPECT_EQ(room->strip->getPosition(), Vec2(0, 0));
             EXPECT_TRUE(room->strip->getTouchListener()->isEnabled());
             EXPECT_FALSE(tool("hezi_kai")->isVisible());
         }},
        {"box-open",
         [&] {
             EXPECT_TRUE(tool("hezi_kai")->isVisible());
             EXPECT_FALSE(tool("hezi_guan")->isVisible());
         }},
        {"tool-dragged",
         [&] {
             ASSERT_NE(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
             EXPECT_FALSE(tool("shuazi")->isVisible());
             EXPECT_EQ(room->strip->log.count("began:shuazi"), 1);
         }},
        {"tool-home",
         [&] {
             EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
             EXPECT_TRUE(tool("shuazi")->isVisible());
             EXPECT_EQ(room->strip->log.count("ended"), 1);
             EXPECT_EQ(room->strip->log.count("click:shuazi"), 0);
         }},
        {"list-open",
         [&] {
             table = room->list->getTableView();
             ASSERT_NE(table, nullptr);
             EXPECT_EQ(room->list->getPosition(), Vec2(0, 0));
             EXPECT_EQ(table->getContentOffset(), table->minContainerOffset()) << "back at the first items";
             EXPECT_TRUE(tool("lan")->getNumberOfRunningActions() > 0) << "the tapped tool wobbles";
             EXPECT_FALSE(tool("hezi_kai")->isVisible()) << "another tap closed the box";
         }},
        {"item-marked",
         [&] {
             EXPECT_EQ(room->list->clicked, (std::vector<int>{3}));
             EXPECT_NE(room->list->getIcons()[2]->getChildByName("list_yes"), nullptr);
         }},
        {"list-scrolled",
         [&] {
             // Well into the list, with a picture cut by each edge of the view.
             const float shown = table->getContentOffset().y - table->minContainerOffset().y;
             EXPECT_GT(shown, 2000);
             EXPECT_LT(shown, 13000);
             // The items' pictures cut by the edges of the view, in container units.
             const float viewBottom = -table->getContentOffset().y;
             const float viewTop = viewBottom + table->getViewSize().height;
             int cut = 0;
             for (ListIconView* item : room->list->getIcons()) {
                 Node* cell = item->getParent();
                 if (!cell || cell->getParent() != table->getContainer()) continue;
                 const float y0 = cell->getPositionY() + item->getBoundingBox().getMinY();
                 const float y1 = cell->getPositionY() + item->getBoundingBox().getMaxY();
                 cut += (y0 < viewTop && y1 > viewTop) + (y0 < viewBottom && y1 > viewBottom);
             }
             EXPECT_EQ(cut, 2);
             EXPECT_EQ(room->list->clicked.size(), 1u) << "a scroll is not a tap";
         }},
        {"list-closed",
         [&] {
             EXPECT_EQ(room->list->closes, 1);
             EXPECT_FALSE(room->list->isVisible());
             EXPECT_EQ(room->touches, 1) << "the touch beside the list reached the room";
         }},
        {"pages-open",
         [&] {
             EXPECT_FALSE(room->strip->isVisible());
             EXPECT_EQ(room->pages->getCurrentPage(), 1);
             EXPECT_FLOAT_EQ(room->pages->getToolNode()->getPositionX(), 0);
             ASSERT_NE(room->pages->getPageDots(), nullptr);
             EXPECT_EQ(room->pages->getPageDots()->getChildrenCount(), 6u);
         }},
        {"page-2",
         [&] {
             EXPECT_EQ(room->pages->getCurrentPage(), 2);
             EXPECT_EQ(room->pages->log.count("page"), 1);
             EXPECT_FLOAT_EQ(room->pages->getToolNode()->getPositionX(), -680);
             auto* dot = static_cast<Sprite*>(room->pages->getPageDots()->getChildren()[1]);
             EXPECT_EQ(dot->getFileName(), "common/page_c.png");
         }},
    };
    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/tools-demo.txt", checks);
}

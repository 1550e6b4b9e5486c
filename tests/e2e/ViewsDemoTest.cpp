// The view framework played through touches alone on a small demo screen of its own: popups on the
// grey layer stacked two deep, their modal priorities, and a drag copy that flies home.
//
// The steps are the readable script tests/e2e/scripts/views-demo.txt; this test runs it block by
// block (a line "#> check NAME" ends a block) and looks at the scene after each block. The script
// writes its screenshots to /tmp/views-demo-*.png.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e/ScriptBlocks.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "support/GameHarness.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"
#include "views/SUIManager.h"
#include "views/SUIView.h"

using namespace engine;

namespace {

// A demo popup: the grey layer, a card showing its own listener priority, "again" opens the next
// popup on the same holder (a little lower), "close" closes this one. Claims every touch.
class DemoPopup : public SUIView {
public:
    static DemoPopup* create(int depth) {
        DemoPopup* popup = createView<DemoPopup>();
        popup->setName("popup_" + std::to_string(depth));
        popup->_depth = depth;
        // Each deeper popup sits 150 design units lower, so the one beneath still shows.
        Node* ui = popup->getUINode();
        ui->setPositionY(ui->getPositionY() - 150 * (depth - 1) * ui->getScale());
        return popup;
    }
    const char* getTypeName() const override { return "DemoPopup"; }

    void onRun() override {
        addGrayLayer();
        Node* ui = ReaderManager::getNodeFromStudio("demo/views_demo_popup.csb", ALIGN_CENTER, SCALE_SMALL, 680, 1210);
        setUINode(ui);
        addChild(ui);
    }

    void onEnter() override {
        SUIView::onEnter();
        // The priority, with a real minus sign.
        const int priority = getTouchListener()->getFixedPriority();
        const std::string text = (priority < 0 ? "\xE2\x88\x92" : "") + std::to_string(priority < 0 ? -priority : priority);
        if (auto* label = dynamic_cast<Label*>(getUINode()->getChildByName("priority"))) label->setString(text);
    }

    bool onTouchBegan(Touch* touch, Event*) override {
        setClickNode(nullptr);
        for (const char* name : {"again", "close"}) {
            Node* button = getUINode()->getChildByName(name);
            if (getIsClickNode(button, touch->getLocation())) {
                setClickNode(button);
                break;
            }
        }
        return true;
    }

    void onTouchEnded(Touch*, Event*) override {
        Node* button = getClickNode();
        if (!button) return;
        setClickNode(nullptr);
        SoundManager::getInstance()->playClickToolDouDou();
        EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
        auto* holder = dynamic_cast<BaseView*>(getParent());
        if (!holder) return;
        if (button->getName() == "again") holder->addSUINode(DemoPopup::create(_depth + 1));
        else holder->removeSUINode(this, nullptr);
    }

private:
    int _depth = 1;
};

// The demo room: "open" opens the first popup, "tool" is dragged as a copy and flies home.
// Covers the window and claims every touch, so the screen beneath never reacts.
class DemoView : public DropView {
public:
    static DemoView* create() { return createView<DemoView>(); }
    const char* getTypeName() const override { return "DemoView"; }

    void onRun() override {
        Node* ui = ReaderManager::getNodeFromStudio("demo/views_demo.csb", ALIGN_CENTER, SCALE_SMALL, 680, 1210);
        setUINode(ui);
        addChild(ui);
    }

    bool onTouchBegan(Touch* touch, Event*) override {
        setClickNode(nullptr);
        Node* tool = getUINode()->getChildByName("tool");
        Node* open = getUINode()->getChildByName("open");
        if (getIsClickNode(tool, touch->getLocation())) {
            setClickNode(tool);
            setDropNode(tool);
            onDropBegin(touch, "", false, 0, 1.2f, false);
        } else if (getIsClickNode(open, touch->getLocation())) {
            setClickNode(open);
        }
        return true;
    }

    void onTouchMoved(Touch* touch, Event*) override {
        if (getClickNode() && getClickNode()->getName() == "tool") onDropMove(touch);
    }

    void onTouchEnded(Touch* touch, Event*) override {
        Node* node = getClickNode();
        if (!node) return;
        setClickNode(nullptr);
        if (node->getName() == "tool") {
            onDropEnd(touch);
            return;
        }
        SoundManager::getInstance()->playClickToolDouDou();
        EffectManager::getInstance()->playToFlatToInit(node, 1, 1);
        addSUINode(DemoPopup::create(1));
    }
};

int fixedPriority(Node* popup) { return static_cast<BaseView*>(popup)->getTouchListener()->getFixedPriority(); }

int effectCount(GameHarness& game, const std::string& file) {
    int count = 0;
    for (const auto& e : game.sounds("effect"))
        if (e.value("file", "") == file) ++count;
    return count;
}

TEST(ViewsDemo, PopupsStackModallyAndADragCopyFliesHome) {
    GameHarness game;
    game.wait(12.5);  // the logo, then the home screen
    ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    DemoView* demo = DemoView::create();
    MainLayer::getInstance()->addChild(demo);
    Node* tool = game.node("root/tool");
    ASSERT_NE(tool, nullptr);
    Node* shadow = demo->getYingZi(tool);
    ASSERT_NE(shadow, nullptr);
    EffectLayer* effects = EffectLayer::getInstance();
    const float small = ScreenManager::getInstance()->getScreenSmallScale(680, 1210);

    auto popup = [&](int depth) { return demo->getChildByName("popup_" + std::to_string(depth)); };
    auto expectPopup = [&](int depth, int priority) {
        Node* p = popup(depth);
        ASSERT_NE(p, nullptr) << "popup " << depth;
        EXPECT_EQ(fixedPriority(p), priority) << "popup " << depth;
        EXPECT_TRUE(static_cast<BaseView*>(p)->getTouchListener()->isEnabled());
        // The grey layer is the popup's bottom child, fully faded in, three windows wide and high.
        Node* gray = p->getChildByName("grayLayer");
        ASSERT_NE(gray, nullptr);
        EXPECT_EQ(p->getChildren().front(), gray);
        EXPECT_EQ(gray->getOpacity(), 255);
        EXPECT_FLOAT_EQ(gray->getScaleX() * gray->getContentSize().width, 540.0f * 3);
        EXPECT_FLOAT_EQ(gray->getScaleY() * gray->getContentSize().height, 960.0f * 3);
        EXPECT_FLOAT_EQ(static_cast<BaseView*>(p)->getUINode()->getScale(), small);
        auto* label = dynamic_cast<Label*>(static_cast<BaseView*>(p)->getUINode()->getChildByName("priority"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "\xE2\x88\x92" + std::to_string(-priority));
    };
    auto dropView = [&] { return effects->getChildByName("drop_view"); };

    const std::map<std::string, std::function<void()>> checks = {
        {"room",
         [&] {
             // The script's drag starts at the suitcase's centre.
             const Vec2 centre = game.session().windowCentreOf(tool);
             EXPECT_NEAR(centre.x, 270, 1);
             EXPECT_NEAR(centre.y, 643, 1);
             EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 0);
         }},
        {"popup-1",
         [&] {
             expectPopup(1, -2);
             EXPECT_EQ(effectCount(game, "caidanchu.mp3"), 1);
         }},
        {"popup-2",
         [&] {
             expectPopup(1, -2);
             expectPopup(2, -3);
             EXPECT_EQ(popup(2)->getParent(), demo) << "opened on the same holder";
         }},
        {"still-two",
         [&] {
             EXPECT_EQ(popup(3), nullptr);
             EXPECT_EQ(SUIManager::getInstance()->getSUIView_index(), 2);
         }},
        {"popup-2-closing",
         [&] {
             ASSERT_NE(popup(2), nullptr);
             EXPECT_FALSE(static_cast<BaseView*>(popup(2))->getTouchListener()->isEnabled());
             EXPECT_EQ(effectCount(game, "caidantui.mp3"), 1);
         }},
        {"popup-2-closed",
         [&] {
             EXPECT_EQ(popup(2), nullptr);
             expectPopup(1, -2);
         }},
        {"no-popups",
         [&] {
             EXPECT_EQ(popup(1), nullptr);
             EXPECT_EQ(game.node("grayLayer"), nullptr);
         }},
        {"popup-again", [&] { expectPopup(1, -4); }},
        {"dragging",
         [&] {
             Node* copy = dropView();
             ASSERT_NE(copy, nullptr);
             EXPECT_EQ(copy->getLocalZOrder(), 100);
             EXPECT_FALSE(tool->isVisible());
             EXPECT_FALSE(shadow->isVisible());
             EXPECT_EQ(demo->getDropNode(), tool);
             // Under the finger (window 400, 420 from the top), upright, 120 % of the suitcase.
             const Vec2 at = effects->convertToWorldSpace(copy->getPosition());
             EXPECT_NEAR(at.x, 400, 0.5);
             EXPECT_NEAR(at.y, 960 - 420, 0.5);
             EXPECT_NEAR(copy->getRotation(), 0, 1e-3);
             EXPECT_NEAR(copy->getScaleX(), tool->getScaleX() * small * 1.2f, 1e-3);
             EXPECT_EQ(effectCount(game, "drop_music.mp3"), 1);
         }},
        {"flying-home",
         [&] {
             Node* copy = dropView();
             ASSERT_NE(copy, nullptr);
             EXPECT_GT(copy->getOpacity(), 100);
             EXPECT_LT(copy->getOpacity(), 255);
             EXPECT_FALSE(tool->isVisible());
         }},
        {"almost-home",
         [&] {
             ASSERT_NE(dropView(), nullptr);
             EXPECT_FALSE(tool->isVisible());
         }},
        {"home-again",
         [&] {
             EXPECT_EQ(dropView(), nullptr);
             EXPECT_EQ(demo->getDropingView(), nullptr);
             EXPECT_EQ(demo->getDropNode(), nullptr);
             EXPECT_TRUE(tool->isVisible());
             EXPECT_TRUE(shadow->isVisible());
         }},
    };

    e2e::runScriptBlocks(game, MV_TEST_SOURCE_DIR "/tests/e2e/scripts/views-demo.txt", checks);
}

}  // namespace

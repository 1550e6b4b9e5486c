// Menu: which touches activate an item, and the pressed picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using namespace engine;

namespace {

// Feeds made-up touches to the director's event dispatcher and reads the outcome from a log that
// the item callbacks append to. The fixture puts a menu with two plain items into a running scene,
// since the touches reach the menu through that scene's listeners. The cases then check which
// touches run a callback, which ones fall through to a node underneath, and which picture an image
// item shows at each stage of a touch.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Two 100 x 50 items centred at (100, 100) and (300, 100) of a menu at the origin.
        a = MenuItem::create([this](Ref* sender) { log.push_back(sender == a ? "a" : "?"); });
        b = MenuItem::create([this](Ref*) { log.push_back("b"); });
        // The items have no picture to take a size from, so it is set here. Item a then covers x
        // 50 to 150 and y 75 to 125.
        for (auto [item, x] : {std::pair{a, 100.0f}, std::pair{b, 300.0f}}) {
            item->setContentSize(Size(100, 50));
            item->setPosition(x, 100);
        }
        menu = Menu::create(a, b);
        // At the origin, item positions and touch points use the same numbers.
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItem* a = nullptr;
    MenuItem* b = nullptr;
    // A "?" in here means that a's callback got some other sender than a.
    std::vector<std::string> log;
};

using MenuTouch = MenuFixture;

TEST_F(MenuTouch, OnlyATouchThatBeginsAndEndsOnTheSameEnabledItemActivatesIt) {
    struct Case { const char* name; Vec2 begin; std::vector<Vec2> moves; Vec2 end; bool disableA; std::vector<std::string> expected; };
    // {100, 200} is above item a and {90, 95} is back on it. In the fifth row the finger ends on
    // b, which must not take over a touch that began on a.
    const std::vector<Case> cases = {
        {"tap on item", {110, 110}, {}, {112, 108}, false, {"a"}},
        {"tap off items", {200, 300}, {}, {200, 300}, false, {}},
        {"drag off and end off", {100, 100}, {{100, 200}}, {100, 200}, false, {}},
        {"drag off and back", {100, 100}, {{100, 200}, {90, 95}}, {90, 95}, false, {"a"}},
        {"begin on a, end on b", {100, 100}, {{300, 100}}, {300, 100}, false, {}},
        {"disabled item", {100, 100}, {}, {100, 100}, true, {}},
    };
    for (const auto& c : cases) {
        log.clear();
        // Set for every row, so a row after a disabled one would start enabled again.
        a->setEnabled(!c.disableA);
        dispatcher()->touchBegan(0, c.begin);
        for (const auto& m : c.moves) dispatcher()->touchMoved(0, m);
        dispatcher()->touchEnded(0, c.end);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(a->isSelected()) << c.name;
    }
}

TEST_F(MenuTouch, ClaimsOnlyTouchesOnItemsSoOthersPassThrough) {
    int below = 0;
    auto* under = Node::create();
    // Order -1 places this node behind the menu, so the menu is offered each touch first.
    scene->addChild(under, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Counts begins only, so one tap that gets past the menu adds exactly one.
    listener->onTouchBegan = [&](Touch*, Event*) { ++below; return true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

    dispatcher()->touchBegan(0, {300, 100});
    dispatcher()->touchEnded(0, {300, 100});
    EXPECT_EQ(below, 0);  // swallowed by the menu
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    // Two taps fall through here: one on the disabled b and one on empty space, which takes the
    // count from 0 to 2.
    b->setEnabled(false);
    dispatcher()->touchBegan(0, {300, 100});
    dispatcher()->touchEnded(0, {300, 100});
    dispatcher()->touchBegan(0, {500, 500});
    dispatcher()->touchEnded(0, {500, 500});
    EXPECT_EQ(below, 2);
    // Item a is still enabled at this point, so only the hidden menu can explain the touch passing
    // through.
    menu->setVisible(false);
    dispatcher()->touchBegan(0, {100, 100});
    dispatcher()->touchEnded(0, {100, 100});
    EXPECT_EQ(below, 3);
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST_F(MenuTouch, ImageItemShowsItsSelectedPictureWhilePressedAndDisabledPictureWhenOff) {
    auto* image = MenuItemImage::create("n.png", "s.png", "d.png", [this](Ref*) { log.push_back("img"); });
    image->setContentSize(Size(40, 40));
    image->setPosition(500, 500);
    menu->addChild(image);
    // Joins a letter for each visible picture, so a result of "n" also proves that the other two
    // are hidden.
    auto shown = [&] {
        return std::string(image->getNormalImage()->isVisible() ? "n" : "") +
               (image->getSelectedImage()->isVisible() ? "s" : "") + (image->getDisabledImage()->isVisible() ? "d" : "");
    };
    EXPECT_EQ(shown(), "n");
    dispatcher()->touchBegan(0, {505, 505});
    EXPECT_EQ(shown(), "s");
    dispatcher()->touchMoved(0, {600, 600});
    EXPECT_EQ(shown(), "n");
    // The finger has already left the item, and a cancelled touch must not run the callback
    // either.
    dispatcher()->touchCancelled(0, {600, 600});
    EXPECT_TRUE(log.empty());
    image->setEnabled(false);
    EXPECT_EQ(shown(), "d");
}

}  // namespace

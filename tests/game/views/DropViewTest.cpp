/*
 * Checks the life of a dragged copy: onDropBegin builds it from the element set by setDropNode and
 * puts it on the effect layer, onDropMove keeps it at the touch, and onDropEnd sends it home or
 * off to the left. setDropNode has to come before onDropBegin, which takes its element from there.
 * The copy outlives the release by 0.3 s, so several cases look into that gap: blocked touches, a
 * second drag, the moment the element reappears. Touches are mostly handed straight to the view,
 * and time advances in harness frames, 60 to the second.
 */
#include "views/DropView.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "platform/SDKManager.h"
#include "shell/EffectLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"
#include "game/views/ViewTestViews.h"

using namespace engine;

namespace {

constexpr float kWinW = 720, kWinH = 1280;

// The window is built from the two constants above because the expected scales and flight
// distances are worked out from the same numbers.
GameHarness::Options phone() {
    GameHarness::Options options;
    options.width = int(kWinW);
    options.height = int(kWinH);
    return options;
}

// A view holding a 100 x 80 element at (200, 300), scaled 0.5, with a shadow and a chain of five
// levels of descendants named "l1" .. "l5".
struct DragScene {
    // Once the constructor has run, the UI layer holds the view, and the view holds the element
    // and shadow. These raw pointers are good only while that tree lives, so a case that detaches
    // a node takes a RefPtr first.
    DropView* view = DropView::create();
    Sprite* element = Sprite::create();
    Node* shadow = Node::create();

    explicit DragScene(int tag = 4) {
        UiLayer::getInstance()->addChild(view);
        element->setContentSize({100, 80});
        element->setPosition(200, 300);
        element->setScale(0.5f);
        element->setTag(tag);
        shadow->setName("yingzi");
        // The shadow is a sibling with the element's tag, and the cases expect it to be hidden and
        // shown together with the element. Two scenes in one case use different tags, which keeps
        // their pairs distinct.
        shadow->setTag(tag);
        view->addChild(element);
        view->addChild(shadow);
        Node* parent = element;
        for (int level = 1; level <= 5; ++level) {
            Node* child = Node::create();
            child->setName("l" + std::to_string(level));
            // Each level sits at (level, 2 * level) inside the one above, for example l3 at (3,
            // 6), so a copied node can be recognised by its position as well as its name.
            child->setPosition(float(level), float(2 * level));
            parent->addChild(child);
            parent = child;
        }
    }
    // Null once the return flight has finished. Cases that read the copy after that keep their own
    // RefPtr to it.
    Sprite* copy() const { return view->getDropingView(); }
};

// On this window the height decides: 1280 / 1210 = 1.0579 is just under 720 / 680 = 1.0588, and
// the small scale is the lesser of the two.
float smallScale() { return ScreenManager::getScreenSmallScale(680, 1210); }

}  // namespace

TEST(DropView, TheCopyGrowsAndSwingsUprightOnTheEffectLayer) {
    GameHarness game(phone());
    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);

    Sprite* copy = scene.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), copy);
    EXPECT_EQ(copy->getLocalZOrder(), 100);
    // This anchor puts the touch near the lower right corner of the copy, so most of the picture
    // lies up and to the left of the finger.
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().x, 0.8f);
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().y, 0.2f);
    EXPECT_FLOAT_EQ(copy->getPositionX(), 400);
    EXPECT_FLOAT_EQ(copy->getPositionY(), 500);
    EXPECT_FLOAT_EQ(copy->getContentSize().width, 100);
    // The copy's scale combines the element's own 0.5 with the small scale: s = 0.529. It starts
    // at 0.8 of that, 0.423, and grows in half a second to the factor passed to onDropBegin, 1.2 *
    // s = 0.635.
    const float s = 0.5f * smallScale();
    EXPECT_FLOAT_EQ(copy->getScaleX(), s * 0.8f);
    EXPECT_FLOAT_EQ(copy->getRotation(), 30);
    EXPECT_FALSE(scene.element->isVisible());
    EXPECT_FALSE(scene.shadow->isVisible());

    game.wait(0.25);
    // Halfway through the swing only the sign is pinned, so the case does not depend on the exact
    // curve between 30 and 0 degrees.
    EXPECT_GT(copy->getRotation(), 0);
    game.wait(0.25);
    EXPECT_NEAR(copy->getScaleX(), s * 1.2f, 1e-5);
    EXPECT_NEAR(copy->getScaleY(), s * 1.2f, 1e-5);
    EXPECT_FLOAT_EQ(copy->getRotation(), 0);

    touch->moveTo({450, 620});
    scene.view->onDropMove(touch);
    EXPECT_FLOAT_EQ(copy->getPositionX(), 450);
    EXPECT_FLOAT_EQ(copy->getPositionY(), 620);
}

TEST(DropView, OverABannerTheCopyShrinksWithTheScreen) {
    GameHarness::Options options = phone();
    options.platform = {{"getBannerHeight", "50"}, {"showBanner", nullptr}, {"hideBanner", nullptr}};
    GameHarness game(options);
    SDKManager::getInstance()->showBanner();
    // The shrunken screen is expected after the platform has reported success and a frame has run,
    // so both steps come before the scale is checked.
    game.platformCallback("onBannerSuccess");
    game.frames(1);
    // The screen gives up 65 pixels, not the 50 that the platform answers: 1215 / 1280 = 0.949.
    const float fit = (kWinH - 65) / kWinH;
    ASSERT_FLOAT_EQ(UiLayer::getInstance()->getScaleX(), fit) << "the screen is shrunk above the banner";

    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    game.wait(0.5);
    // The design's scale on the window, times the banner's fit, as the element's own layer draws it.
    EXPECT_NEAR(scene.copy()->getScaleX(), 0.5f * smallScale() * fit * 1.2f, 1e-5);
}

TEST(DropView, FourLevelsOfDescendantsAreCopied) {
    GameHarness game(phone());
    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    // The third argument keeps the element visible during the drag; with false, as in the first
    // case, it is hidden.
    scene.view->onDropBegin(touch, "", true, 0, 1.2f, false);
    EXPECT_TRUE(scene.element->isVisible()) << "kept visible";

    // Each pass steps down through the single child, so a missing or extra node stops the case at
    // the level where it occurs instead of reading a child that is not there.
    Node* level = scene.copy();
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(level->getChildrenCount(), 1u) << "level " << i;
        level = level->getChildren().front();
        EXPECT_EQ(level->getName(), "l" + std::to_string(i));
        EXPECT_FLOAT_EQ(level->getPositionX(), float(i));
    }
    EXPECT_EQ(level->getChildrenCount(), 0u) << "the fifth level is not copied";
}

TEST(DropView, ReaderCopiesKeepLooksButNotRotationTagOrColour) {
    GameHarness game(phone());
    RefPtr<DropView> view = DropView::create();

    Sprite* sprite = Sprite::create();
    sprite->setName("hat");
    sprite->setAnchorPoint({0.2f, 0.7f});
    sprite->setScale(0.5f, 2);
    sprite->setPosition(3, 4);
    // One step below the default 255, so an opacity that was not copied would show up.
    sprite->setOpacity(254);
    sprite->setVisible(false);
    sprite->setRotation(40);
    sprite->setTag(9);
    sprite->setColor({10, 20, 30});
    Node* copy = view->addReaderDropView(sprite);
    ASSERT_NE(dynamic_cast<Sprite*>(copy), nullptr);
    EXPECT_EQ(copy->getName(), "hat");
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().x, 0.2f);
    EXPECT_FLOAT_EQ(copy->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(copy->getScaleY(), 2);
    EXPECT_FLOAT_EQ(copy->getPositionY(), 4);
    EXPECT_EQ(copy->getOpacity(), 254);
    EXPECT_FALSE(copy->isVisible());
    // These three come back as a fresh node's defaults, 0, -1 and white, although the source had
    // other values.
    EXPECT_FLOAT_EQ(copy->getRotation(), 0);
    EXPECT_EQ(copy->getTag(), -1);
    EXPECT_EQ(copy->getColor().r, 255);

    RenderTexture* face = RenderTexture::create(64, 32);
    // The anchor is set on the inner sprite because that is where the copy takes it from; the copy
    // is a sprite sharing the 64 x 32 size.
    face->getSprite()->setAnchorPoint({0, 1});
    auto* picture = dynamic_cast<Sprite*>(view->addReaderDropView(face));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_FLOAT_EQ(picture->getContentSize().width, 64);
    EXPECT_FLOAT_EQ(picture->getAnchorPoint().y, 1);

    Node* group = Node::create();
    group->setContentSize({30, 40});
    group->setAnchorPoint({0.5f, 0.5f});
    Node* plain = view->addReaderDropView(group);
    EXPECT_EQ(dynamic_cast<Sprite*>(plain), nullptr);
    EXPECT_FLOAT_EQ(plain->getContentSize().height, 40);
    EXPECT_FLOAT_EQ(plain->getAnchorPoint().x, 0.5f);
}

TEST(DropView, ReleasedCopyFliesHomeInThreeTenths) {
    GameHarness game(phone());
    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    // The last argument asks for a trail, which lives on the effect layer beside the copy and ends
    // with the release, not with the flight.
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, true);
    ASSERT_NE(scene.view->getStreak(), nullptr);
    EXPECT_EQ(scene.view->getStreak()->getParent(), EffectLayer::getInstance());
    // The layer drops the copy on arrival, so this reference keeps it readable for the checks that
    // follow.
    RefPtr<Sprite> copy = scene.copy();
    const Vec2 home = scene.element->getParent()->convertToWorldSpace(scene.element->getPosition());

    scene.view->onDropEnd(touch);
    EXPECT_EQ(scene.view->getStreak(), nullptr) << "the trail goes at once";
    game.wait(0.15);
    // Half of the 0.3 s has passed, so a steady flight is midway between the release point and
    // home. An opacity near 177 likewise fits a steady fade from 255 to about 100.
    EXPECT_NEAR(copy->getPositionX(), (400 + home.x) / 2, 0.5);
    EXPECT_NEAR(copy->getOpacity(), 177, 1);
    EXPECT_FALSE(scene.element->isVisible());

    game.frames(8);  // 17 frames: still on its way
    EXPECT_EQ(copy->getParent(), EffectLayer::getInstance());
    // Frame 18 is 0.3 s: the copy is removed, both pointers in the view are cleared, and the
    // element and shadow are shown again in this same frame.
    game.frames(1);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(scene.view->getDropingView(), nullptr);
    EXPECT_EQ(scene.view->getDropNode(), nullptr);
    EXPECT_TRUE(scene.element->isVisible());
    EXPECT_TRUE(scene.shadow->isVisible());
}

TEST(DropView, AUsedUpElementSendsTheCopyOffToTheLeft) {
    GameHarness game(phone());
    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    // Opacity 0 at the release marks the element as used up, and this alone sends the copy away
    // instead of home.
    scene.element->setOpacity(0);
    RefPtr<Sprite> copy = scene.copy();
    scene.view->onDropEnd(touch);

    game.wait(0.15);
    // At half time the copy has gone half a window width, 400 - 360 = 40, at an unchanged height;
    // the whole flight covers 720 and ends at -320.
    EXPECT_NEAR(copy->getPositionX(), 400 - kWinW / 2, 0.5);
    EXPECT_NEAR(copy->getPositionY(), 500, 0.5);
    game.wait(0.15);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_TRUE(scene.element->isVisible()) << "its flag is set again";
    EXPECT_EQ(scene.element->getOpacity(), 0) << "but it stays used up";
}

TEST(DropView, TheEffectLayerSwallowsNewTouchesWhileTheCopyExists) {
    GameHarness game(phone());
    DragScene scene;
    CountingView* screen = CountingView::create();
    UiLayer::getInstance()->addChild(screen);
    RefPtr<Touch> touch = Touch::create(9, {400, 500});
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);

    game.tap(100, 100);
    EXPECT_EQ(screen->began, 0);
    scene.view->onDropEnd(touch);
    game.wait(0.1);
    game.tap(100, 100);
    EXPECT_EQ(screen->began, 0) << "the returning copy still blocks";
    // Together with the 0.1 s above this passes the 0.3 s return, after which the same tap reaches
    // the screen again.
    game.wait(0.3);
    game.tap(100, 100);
    EXPECT_EQ(screen->began, 1);
}

TEST(DropView, ANewDragDuringTheReturnIsLeftAlone) {
    GameHarness game(phone());
    DragScene first(1);
    DragScene second(2);
    RefPtr<Touch> touch = Touch::create(1, {400, 500});

    // Earlier drag of `first`, released; 0.1 s later `second` is dragged on the same view.
    first.view->setDropNode(first.element);
    first.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    RefPtr<Sprite> earlier = first.copy();
    first.view->onDropEnd(touch);
    game.wait(0.1);
    // Removing the element drops its parent's reference, so this one keeps it alive until the
    // other view takes it over.
    RefPtr<Sprite> moved(second.element);
    second.element->removeFromParent();
    first.view->addChild(second.element);
    first.view->setDropNode(second.element);
    first.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    RefPtr<Sprite> newer = first.copy();
    ASSERT_NE(newer.get(), earlier.get());

    // 0.1 + 0.25 = 0.35 s after the first release, the earlier return has ended. It may clean up
    // only its own copy and element, not the view's current drag.
    game.wait(0.25);  // past the earlier return
    EXPECT_EQ(earlier->getParent(), nullptr);
    EXPECT_TRUE(first.element->isVisible()) << "the earlier element is shown again";
    EXPECT_EQ(newer->getParent(), EffectLayer::getInstance());
    EXPECT_EQ(first.view->getDropingView(), newer.get());
    EXPECT_EQ(first.view->getDropNode(), second.element);
    EXPECT_FALSE(second.element->isVisible());

    first.view->onDropEnd(touch);
    game.wait(0.3);
    EXPECT_EQ(newer->getParent(), nullptr);
    EXPECT_EQ(first.view->getDropNode(), nullptr);
    EXPECT_TRUE(second.element->isVisible());
}

TEST(DropView, ANewDragOfTheSameElementKeepsItHidden) {
    GameHarness game(phone());
    DragScene scene;
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    scene.view->onDropEnd(touch);
    game.wait(0.1);
    scene.view->setDropNode(scene.element);
    scene.view->onDropBegin(touch, "", false, 0, 1.2f, false);
    game.wait(0.25);
    // The first return ends while the same element is being dragged again. Showing it then would
    // put the element and its copy on screen together.
    EXPECT_FALSE(scene.element->isVisible());
    EXPECT_FALSE(scene.shadow->isVisible());
    EXPECT_NE(scene.view->getDropingView(), nullptr);
    EXPECT_EQ(scene.view->getDropNode(), scene.element);
}

TEST(DropView, AScreenSwitchDuringADragLeavesTheViewSafe) {
    GameHarness game(phone());
    DragScene scene;
    // The switch may take the view out of its layer, so this reference keeps it valid for the late
    // move and release.
    RefPtr<DropView> view(scene.view);
    RefPtr<Touch> touch = Touch::create(1, {400, 500});
    view->setDropNode(scene.element);
    view->onDropBegin(touch, "", false, 0, 1.2f, true);
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
    touch->moveTo({420, 520});
    // The copy and trail have already left the effect layer here, so the move and the release must
    // cope with a drag whose nodes are gone.
    view->onDropMove(touch);
    view->onDropEnd(touch);
    game.wait(3.1);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("drop_view"), nullptr);
}

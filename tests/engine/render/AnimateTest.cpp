// Frame animation: when each frame shows, and the original frame at the end only when asked.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/actions/Animate.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// These tests check which texture a sprite shows while a frame animation runs, when it ends and
// when it is stopped early. The fixture starts a scene and holds three frame textures and an
// original. Each test gives a sprite the original, runs the animation and compares texture
// pointers after an exact number of frames at 60 per second.
class AnimateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < 3; ++i) frames.push_back(rendertest::solidTexture(4, 4, Color4B(uint8_t(i), 0, 0, 255)));
        original = rendertest::solidTexture(4, 4, Color4B(9, 9, 9, 255));
    }
    void TearDown() override {
        frames.clear();
        original.reset();
        Director::getInstance()->resetForTests();
    }
    Scene* scene = nullptr;
    std::vector<RefPtr<Texture2D>> frames;
    RefPtr<Texture2D> original;
};
using AnimateAction = AnimateFixture;

TEST_F(AnimateAction, FramesShowAtTheirShareOfTheTimeAndRestoreOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore ? "restore" : "keep last");
        auto* sprite = Sprite::createWithTexture(original);
        scene->addChild(sprite);
        // Three frames of 0.1 s played twice last 0.6 s, or 36 frames of the clock. The steps
        // below add up to that: 1 + 5 + 12 + 17 + 1.
        sprite->runAction(Animate::createWithTextures({frames[0], frames[1], frames[2]}, 0.1f, 2, restore));
        Director::getInstance()->advanceFrames(1);
        EXPECT_EQ(sprite->getTexture(), frames[0].get());  // at once
        Director::getInstance()->advanceFrames(5);          // 0.1 s
        EXPECT_EQ(sprite->getTexture(), frames[1].get());
        Director::getInstance()->advanceFrames(12);         // 0.3 s: second loop starts
        EXPECT_EQ(sprite->getTexture(), frames[0].get());
        Director::getInstance()->advanceFrames(17);         // 0.58 s
        // One frame before the end the last texture still shows, so a restore that came early
        // would be caught here.
        EXPECT_EQ(sprite->getTexture(), frames[2].get());
        Director::getInstance()->advanceFrames(1);          // 0.6 s: the end
        EXPECT_EQ(sprite->getTexture(), restore ? original.get() : frames[2].get());
        sprite->removeFromParent();
    }
}

TEST_F(AnimateAction, StoppedAnimationKeepsItsFrame) {
    auto* sprite = Sprite::createWithTexture(original);
    scene->addChild(sprite);
    sprite->runAction(Animate::createWithTextures({frames[0], frames[1], frames[2]}, 0.1f, 1, true));
    // Frame 7 is about 0.117 s, inside the second texture's share from 0.1 to 0.2 s.
    Director::getInstance()->advanceFrames(7);
    sprite->stopAllActions();
    // Restoring was asked for, yet it belongs to reaching the end; stopping leaves the texture as
    // it is.
    EXPECT_EQ(sprite->getTexture(), frames[1].get());
}

}  // namespace

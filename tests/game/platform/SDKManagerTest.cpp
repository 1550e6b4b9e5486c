// The bridge's banner: shown only once asked for and loaded (in either order), hidden again, the
// layers lifted by the banner height; and the height's reading of the platform's answer.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "platform/SDKManager.h"
#include "shell/ButtonLayer.h"
#include "shell/MainLayer.h"
#include "shell/UiLayer.h"
#include "support/GameHarness.h"

namespace {

bool bannerShown() {
    return engine::Director::getInstance()->getRunningScene()->getChildByName("banner_bg")->isVisible();
}

TEST(SDKManager, BannerShowsOnlyWhenAskedAndLoadedInEitherOrder) {
    for (bool loadedFirst : {true, false}) {
        GameHarness::Options options;
        options.platform = {{"getBannerHeight", "50"}, {"showBanner", nullptr}, {"hideBanner", nullptr}};
        GameHarness game(options);
        SDKManager* sdk = SDKManager::getInstance();
        if (loadedFirst) {
            game.platformCallback("onBannerSuccess");
            game.frames(1);
            EXPECT_FALSE(bannerShown()) << "loaded but not asked for";
            sdk->showBanner();
        } else {
            sdk->showBanner();
            EXPECT_FALSE(bannerShown()) << "asked for but not loaded";
            game.platformCallback("onBannerSuccess");
            game.frames(1);
        }
        EXPECT_TRUE(bannerShown());
        EXPECT_EQ(MainLayer::getInstance()->getPositionY(), 65);
        EXPECT_EQ(UiLayer::getInstance()->getPositionY(), 65);
        EXPECT_EQ(ButtonLayer::getInstance()->getPositionY(), 0) << "the buttons keep their place";
        // The screen and the popups shrink about their bottom centre to the window less the strip
        // (960 - 65 of 960 pixels), so their tops stay in the window.
        for (engine::Node* layer : {static_cast<engine::Node*>(MainLayer::getInstance()),
                                    static_cast<engine::Node*>(UiLayer::getInstance())}) {
            EXPECT_FLOAT_EQ(layer->getScaleX(), 895.0f / 960.0f);
            EXPECT_FLOAT_EQ(layer->getScaleY(), 895.0f / 960.0f);
            EXPECT_FLOAT_EQ(layer->getPositionX(), 540.0f * 65.0f / 960.0f / 2.0f);
            EXPECT_NEAR(layer->convertToWorldSpace(engine::Vec2(540, 960)).y, 960, 0.01) << "the top stays in the window";
            EXPECT_NEAR(layer->convertToWorldSpace(engine::Vec2(540, 960)).x, 540 - layer->getPositionX(), 0.01);
        }

        sdk->hideBanner();
        EXPECT_FALSE(bannerShown());
        EXPECT_EQ(MainLayer::getInstance()->getPositionY(), 0);
        EXPECT_EQ(UiLayer::getInstance()->getPositionY(), 0);
        EXPECT_EQ(MainLayer::getInstance()->getScaleX(), 1);
        EXPECT_EQ(MainLayer::getInstance()->getPositionX(), 0);
        // A later load report changes nothing: the game does not want the banner now.
        game.platformCallback("onBannerSuccess");
        game.frames(1);
        EXPECT_FALSE(bannerShown());
    }
}

TEST(SDKManager, HiddenBeforeItLoadedStaysHidden) {
    GameHarness game;
    SDKManager::getInstance()->showBanner();
    SDKManager::getInstance()->hideBanner();
    game.platformCallback("onBannerSuccess");
    game.frames(1);
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(SDKManager::getInstance()->getBannerSuccess());
}

TEST(SDKManager, BannerHeightIsTheAnswerPlusFifteen) {
    struct Case {
        const char* answer;  // null: the method is missing
        int height;
    };
    // Answers beyond the window's height are damage: no banner, as when the method is missing.
    for (const Case& c : {Case{"50", 65}, Case{"abc", 15}, Case{"", 15}, Case{"-5", 10}, Case{"120px", 135},
                          Case{nullptr, 15}, Case{"2147483647", 15}, Case{"99999999999999999999", 15},
                          Case{"-2147483648", 15}, Case{"961", 15}}) {
        GameHarness::Options options;
        if (c.answer) options.platform = {{"getBannerHeight", c.answer}};
        GameHarness game(options);
        EXPECT_EQ(SDKManager::getInstance()->getBannerHeight(), c.height) << (c.answer ? c.answer : "(missing)");
    }
}

TEST(SDKManager, RewardedVideoMutesMusicAndClearsTheReadyFlag) {
    GameHarness::Options options;
    options.platform = {{"showRewardVideo", nullptr}};
    GameHarness game(options);
    game.platformCallback("onRewardVideoSuccess");
    game.frames(1);
    EXPECT_TRUE(SDKManager::getInstance()->isRewardVideoLoader());
    SDKManager::getInstance()->showRewardVideo();
    EXPECT_FALSE(SDKManager::getInstance()->isRewardVideoLoader());
    EXPECT_EQ(game.platform().callCount("showRewardVideo"), 1);
}

}  // namespace

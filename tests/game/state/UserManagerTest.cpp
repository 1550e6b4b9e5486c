// Coins: the counter changes at once, three coins fly 0.25 s apart with their sound, the balance
// is stored.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/NumberLabel.h"
#include "game/platform/PlatformTestUtil.h"
#include "shell/EffectLayer.h"
#include "state/UserManager.h"
#include "support/GameHarness.h"

namespace {

std::string counterText() {
    engine::Node* counter = UserManager::getCounterNode();
    // A missing counter or label gives (none), which fails the comparison with a readable text
    // instead of a crash.
    auto* label = counter ? dynamic_cast<engine::NumberLabel*>(counter->findDescendantByName("num")) : nullptr;
    return label ? label->getString() : "(none)";
}

int flyingCoins() {
    int count = 0;
    for (engine::Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName() == "jinbi_fei") ++count;
    return count;
}

TEST(UserManager, EarningRaisesTheCounterAtOnceAndFliesThreeCoinsToIt) {
    GameHarness game;
    EXPECT_EQ(counterText(), "1000");
    engine::Node* from = engine::Node::create();
    from->setPosition(270, 300);
    engine::Director::getInstance()->getRunningScene()->addChild(from);

    const double start = game.seconds();
    UserManager::getInstance()->addJinBi(2000, from);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 3000);
    EXPECT_EQ(counterText(), "3000");
    // All three exist at once and only their take-offs are spread out.
    EXPECT_EQ(flyingCoins(), 3);

    // Long enough for the last coin, which leaves after 0.1 + 0.25 * 2 = 0.6 s.
    game.wait(1.2);
    const std::vector<double> sounds = platformtest::effectTimes(game, "jinbifei.mp3");
    ASSERT_EQ(sounds.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(sounds[i] - start, 0.1 + 0.25 * i, 1e-6) << "coin " << i;
    EXPECT_EQ(flyingCoins(), 0) << "each coin is removed on arrival";

    // Nothing is written by hand before this, so addJinBi has to store the balance itself.
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 3000);
}

TEST(UserManager, SpendingLowersTheCounterAndFliesCoinsToTheItem) {
    GameHarness game;
    engine::Node* item = engine::Node::create();
    item->setPosition(100, 100);
    engine::Director::getInstance()->getRunningScene()->addChild(item);
    UserManager::getInstance()->xiaoFeiJinBi(300, item);
    EXPECT_EQ(counterText(), "700");
    ASSERT_EQ(flyingCoins(), 3);
    engine::Node* coin = nullptr;
    // No break: the loop ends with the last coin in the list, the one that leaves last.
    for (engine::Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName() == "jinbi_fei") coin = child;
    const engine::Vec2 counter = UserManager::getCounterNode()->getParent()->convertToWorldSpace(
        UserManager::getCounterNode()->getPosition());
    EXPECT_NEAR(coin->getPositionX(), counter.x, 0.01);
    EXPECT_NEAR(coin->getPositionY(), counter.y, 0.01);
    // Take-off at 0.6 s and half a flight of 0.25 s; the other 0.25 s further down brings it to
    // its target at 1.1 s.
    game.wait(0.6 + 0.25);  // the last coin is half-way
    EXPECT_NEAR(coin->getPositionX(), (counter.x + 100) / 2, 0.5);
    EXPECT_NEAR(coin->getPositionY(), (counter.y + 100) / 2, 0.5);
    // The coins are removed on arrival, so coin must not be used after this wait.
    game.wait(0.25);
    EXPECT_EQ(flyingCoins(), 0);

    // Without a target the balance still changes, and nothing flies.
    UserManager::getInstance()->xiaoFeiJinBi(1000, nullptr);
    // 700 - 1000: the balance may go below zero, and the negative value survives the restart.
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), -300);
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), -300);
}

}  // namespace

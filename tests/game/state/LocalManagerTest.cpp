// Stored settings at the first start, after changes, and with values of the wrong type.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"

#include "engine/storage/UserDefault.h"
#include "platform/PingFenManager.h"
#include "state/LocalManager.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "support/GameHarness.h"

namespace {

TEST(StoredSettings, AFirstStartHasTheDefaults) {
    GameHarness game;
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_EQ(PingFenManager::getInstance()->getChuXianNum(), 0);
    EXPECT_FALSE(PingFenManager::getInstance()->getIsPingFen());
}

TEST(StoredSettings, OwnersWriteTheirKeysAndTheNextStartReadsThem) {
    GameHarness game;
    // 2500 here and 2 below differ from the defaults of 1000 and 0, so a value that was not stored
    // cannot pass. Each setter is followed by the writer for its keys.
    UserManager::getInstance()->setJinBi(2500);
    LocalManager::getInstance()->writeLocal_User();
    PingFenManager::getInstance()->setChuXianNum(2);
    LocalManager::getInstance()->writeLocal_PingFen();
    ASSERT_TRUE(game.relaunch());
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 2500);
    // The pending prompt was read at start-up; the first switch then spends it in memory.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("pingfen_chuxiannum", -1), 2);
}

TEST(StoredSettings, AValueOfTheWrongTypeKeepsTheDefault) {
    GameHarness::Options options;
    // Format and version are right here, only the two values have the wrong type. An int 0 read as
    // a flag would switch the sound off, so the sound staying on shows that it is not converted.
    options.settingsJson = R"({"format": "mv-settings", "version": 1, "values": {
        "jinbi": {"type": "string", "value": "many"},
        "sound_flag": {"type": "int", "value": 0}}})";
    GameHarness game(options);
    EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
}

// A settings file damaged by a bad shutdown or a bad update must not stop the game from starting,
// this time or the next.
TEST(StoredSettings, ADamagedFileIsSetAsideAndTheGameStartsWithDefaultsEveryTime) {
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) {
        if (tag == "settings") logged.push_back(m);
    });
    GameHarness::Options options;
    // Readable JSON this time, but format is a number where a string belongs, so the check of the
    // field itself has to catch it.
    options.settingsJson = R"({"format": 5, "version": 1, "values": {}})";
    {
        GameHarness game(options);
        EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1000);
        EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
        game.wait(1);
        EXPECT_TRUE(std::filesystem::exists(game.settingsFile() + ".corrupt-1"));
        UserManager::getInstance()->setJinBi(1200);
        LocalManager::getInstance()->writeLocal_User();
        ASSERT_TRUE(game.relaunch());
        EXPECT_EQ(UserManager::getInstance()->getJinBi(), 1200) << "the fresh file is read at the next start";
    }
    engine::Log::setSink(previous);
    // One message over two starts: the second start reads the file written after the damaged one
    // was set aside. ASSERT also guards logged[0] below.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"format\" is not \"mv-settings\""), std::string::npos) << logged[0];
}

// No separator after goumai and no padding of the number. A saved key is found again only if this
// pattern stays as it is.
TEST(StoredSettings, ShopKeysArePlainConcatenations) {
    EXPECT_EQ(LocalManager::goumaiKey("shangyi", 3), "goumaishangyi_3_open");
    EXPECT_EQ(LocalManager::goumaiKey("xiezi", 12), "goumaixiezi_12_open");
}

}  // namespace

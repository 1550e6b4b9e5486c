// The settings store: typed values, atomic writes under SIGKILL, corrupt files kept aside.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mv-settings-XXXXXX";
        dir = mkdtemp(pattern);
        file = dir + "/settings.json";
        UserDefault::getInstance()->resetForTests();
        previous = engine::Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    }
    void TearDown() override {
        engine::Log::setSink(previous);
        UserDefault::getInstance()->resetForTests();
        fs::remove_all(dir);
    }
    std::string dir, file;
    std::vector<std::string> logged;
    engine::Log::Sink previous;
};

TEST_F(SettingsStore, ValuesSurviveAReload) {
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    store->setBoolForKey("sound_flag", false);
    store->setIntegerForKey("jinbi", 3000);
    store->setFloatForKey("volume", 0.25f);
    store->setStringForKey("name", "Zoë");
    store->setFilePath(file);
    EXPECT_FALSE(store->getBoolForKey("sound_flag", true));
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 3000);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 1), 0.25f);
    EXPECT_EQ(store->getStringForKey("name", ""), "Zoë");
    EXPECT_EQ(store->getIntegerForKey("absent", 7), 7);
}

TEST_F(SettingsStore, AValueOfTheWrongTypeGivesTheDefaultAndIsLoggedOnce) {
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    store->setStringForKey("jinbi", "lots");
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1000);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1000);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SettingsStore, ACorruptFileIsKeptAsideAndTheDefaultsApply) {
    for (const char* garbage : {"{ not json", "[1, 2, 3]", "{\"format\": \"other\"}", ""}) {
        std::ofstream(file) << garbage;
        logged.clear();
        UserDefault::getInstance()->setFilePath(file);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("jinbi", 1000), 1000) << garbage;
        EXPECT_FALSE(fs::exists(file)) << garbage;
        EXPECT_EQ(logged.size(), 1u) << garbage;
    }
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir)) kept += entry.path().string().find(".corrupt-") != std::string::npos;
    EXPECT_EQ(kept, 4);
}

TEST_F(SettingsStore, AProcessKilledDuringABurstOfWritesLeavesOldOrNewValues) {
    UserDefault::getInstance()->setFilePath(file);
    for (int k = 0; k < 20; ++k) UserDefault::getInstance()->setIntegerForKey(("key" + std::to_string(k)).c_str(), 0);
    for (int round = 1; round <= 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Rewrites every key with ever larger values until it is killed.
            for (int value = 1;; ++value)
                for (int k = 0; k < 20; ++k) UserDefault::getInstance()->setIntegerForKey(("key" + std::to_string(k)).c_str(), value);
        }
        usleep(static_cast<useconds_t>(2000 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        logged.clear();
        UserDefault::getInstance()->setFilePath(file);
        EXPECT_TRUE(logged.empty()) << "round " << round << ": " << (logged.empty() ? "" : logged[0]);
        // Writes go key by key in order: values never increase along the keys.
        int last = INT32_MAX;
        for (int k = 0; k < 20; ++k) {
            const int v = UserDefault::getInstance()->getIntegerForKey(("key" + std::to_string(k)).c_str(), -1);
            EXPECT_GE(v, 0) << "round " << round << " key " << k;
            EXPECT_LE(v, last) << "round " << round << " key " << k;
            last = v;
        }
    }
}

}  // namespace

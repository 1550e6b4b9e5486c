// The SDL_mixer backend on SDL's dummy audio driver (a real device that outputs nowhere): the game's
// own MP3s decode and play; without any usable driver the backend falls back to silence with one
// log line; a file that looks like sound but does not decode is logged once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(MV_TEST_BINARY_DIR) / "resources";

class SdlMixerBackendDevice : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->resetForTests();
        FileUtils::getInstance()->setResourceRoot(kResources.string());
        FileUtils::getInstance()->addSearchPath("sound");
        AudioEngine::getInstance()->resetForTests();
        previous = Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    }
    void TearDown() override {
        AudioEngine::getInstance()->resetForTests();  // destroys the backend: the device closes
        FileUtils::getInstance()->resetForTests();
        Log::setSink(previous);
        unsetenv("SDL_AUDIODRIVER");
    }
    // Installs a fresh backend on the given SDL audio driver; the engine owns it.
    SdlMixerBackend* useDriver(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto backend = std::make_unique<SdlMixerBackend>();
        SdlMixerBackend* raw = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        return raw;
    }

    std::vector<std::string> logged;
    Log::Sink previous;
};

TEST_F(SdlMixerBackendDevice, TheGamesMp3sPlayOnTheDummyDriver) {
    ASSERT_TRUE(fs::exists(kResources / "sound" / "bg.mp3")) << "the resource build makes the sounds";
    SdlMixerBackend* backend = useDriver("dummy");
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(backend->isOpen());  // opened lazily
    audio->playBackgroundMusic("sound/bg.mp3", true);
    ASSERT_TRUE(backend->isOpen()) << (logged.empty() ? "" : logged[0]);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const unsigned loop = audio->playEffect("click_btn.mp3", true);
    const unsigned once = audio->playEffect("click_btn.mp3", false, 1, 0.7f, 0.5f);  // cached chunk
    EXPECT_GT(loop, 0u);
    EXPECT_GT(once, loop);
    audio->stopEffect(loop);
    audio->stopEffect(12345);  // unknown: ignored
    audio->setBackgroundMusicVolume(0);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(logged.empty()) << logged[0];
}

TEST_F(SdlMixerBackendDevice, WithoutADeviceItStaysSilentAfterOneLogLine) {
    SdlMixerBackend* backend = useDriver("no-such-driver");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_GT(audio->playEffect("click_btn.mp3"), 0u);  // the game goes on as if it were heard
    audio->playEffect("click_btn.mp3", true);
    audio->setBackgroundMusicVolume(0.3f);
    audio->stopAllEffects();
    EXPECT_TRUE(backend->isSilent());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no audio device"), std::string::npos) << logged[0];
}

TEST_F(SdlMixerBackendDevice, AFileThatDoesNotDecodeIsLoggedOnce) {
    char pattern[] = "/tmp/mv-mixer-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::ofstream(dir + "/bad.mp3", std::ios::binary) << "ID3" << std::string(200, '\x01');  // a tag, then noise
    useDriver("dummy");
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_EQ(audio->playEffect(dir + "/bad.mp3"), 0u);
    EXPECT_EQ(audio->playEffect(dir + "/bad.mp3"), 0u);
    int lines = 0;
    for (const auto& line : logged) lines += line.find("bad.mp3") != std::string::npos;
    EXPECT_EQ(lines, 1);
    fs::remove_all(dir);
}

}  // namespace

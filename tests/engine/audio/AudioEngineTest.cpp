// The audio facade: recorded requests, missing files logged once, and the SDL_mixer backend
// falling back to silence without a usable device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mv-audio-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root + "/sound");
        std::ofstream(root + "/sound/click_btn.mp3") << "not really an mp3";
        FileUtils::getInstance()->resetForTests();
        FileUtils::getInstance()->setResourceRoot(root);
        FileUtils::getInstance()->addSearchPath("sound");
        AudioEngine::getInstance()->resetForTests();
        previous = Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    }
    void TearDown() override {
        Log::setSink(previous);
        AudioEngine::getInstance()->resetForTests();
        FileUtils::getInstance()->resetForTests();
        fs::remove_all(root);
    }
    std::string root;
    std::vector<std::string> logged;
    Log::Sink previous;
};

TEST_F(Audio, RecordingBackendSeesEveryRequest) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* recorder = backend.get();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackend(std::move(backend));
    recorder->clear();
    audio->playBackgroundMusic("click_btn.mp3", true);
    const unsigned id = audio->playEffect("click_btn.mp3", true);
    EXPECT_GT(id, 0u);
    audio->stopEffect(id);
    audio->setBackgroundMusicVolume(2);  // clamped
    audio->stopAllEffects();
    std::vector<std::string> kinds;
    for (const auto& e : recorder->events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"music", "effect", "stop", "volume", "stopAll"}));
    EXPECT_TRUE(recorder->events()[1].loop);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(Audio, AMissingSoundIsLoggedOnceAndPlaysNothing) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackend(std::make_unique<RecordingBackend>());
    EXPECT_EQ(audio->playEffect("nothing.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("nothing.mp3"), 0u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("nothing.mp3"), std::string::npos);
}

TEST_F(Audio, MixerBackendWithoutADeviceStaysSilentAndABrokenFileIsLogged) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = std::make_unique<SdlMixerBackend>();
    SdlMixerBackend* backend = mixer.get();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackend(std::move(mixer));
    audio->playEffect("click_btn.mp3");  // opens the dummy device, then fails to decode
    audio->playEffect("click_btn.mp3");
    if (backend->isOpen()) {
        int decodeLines = 0;
        for (const auto& line : logged) decodeLines += line.find("click_btn.mp3") != std::string::npos;
        EXPECT_EQ(decodeLines, 1);
    }
    audio->stopAllEffects();
    audio->resetForTests();  // closes the device
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

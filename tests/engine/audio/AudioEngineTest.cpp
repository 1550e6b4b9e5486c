// The audio facade: every request reaches the backend and the telemetry log in call order, names
// resolve through the search paths, and missing or broken files are logged once and play nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/Telemetry.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A resource folder with a playable music file, a playable effect and two broken files; the log
// and the telemetry's events are captured.
class AudioEngineFacade : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mv-audio-XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern must be a writable array and not a
        // string literal; root keeps its own copy of the finished name.
        root = mkdtemp(pattern);
        fs::create_directories(root + "/sound");
        // Four header bytes and 64 zeros are enough here, since the recording backend decodes
        // nothing. Each temporary stream closes at the end of its statement, so the bytes are on
        // disk before any lookup.
        std::ofstream(root + "/sound/bg.mp3", std::ios::binary) << "ID3\x03" << std::string(64, '\0');
        std::ofstream(root + "/sound/click_btn.mp3", std::ios::binary) << "\xFF\xFB\x90\x64" << std::string(64, '\0');
        std::ofstream(root + "/sound/empty.mp3", std::ios::binary);
        std::ofstream(root + "/sound/text.mp3", std::ios::binary) << "<html>not found</html>";
        FileUtils::getInstance()->resetForTests();
        FileUtils::getInstance()->setResourceRoot(root);
        FileUtils::getInstance()->addSearchPath("sound");
        AudioEngine::getInstance()->resetForTests();
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move because the engine owns the backend afterwards;
        // it is valid only while that backend stays installed.
        recorder = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        // Drops whatever installing the backend recorded, so index 0 is the test's own first
        // request.
        recorder->clear();
        // Both sinks capture this fixture, so TearDown has to detach them before it is destroyed.
        previous = Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
        Telemetry::setEventSink([this](const nlohmann::json& e) { events.push_back(e); });
    }
    void TearDown() override {
        Telemetry::resetForTests();
        Log::setSink(previous);
        AudioEngine::getInstance()->resetForTests();
        FileUtils::getInstance()->resetForTests();
        fs::remove_all(root);
    }
    std::vector<std::string> kinds() const {
        std::vector<std::string> k;
        for (const auto& e : recorder->events()) k.push_back(e.kind);
        return k;
    }

    std::string root;
    RecordingBackend* recorder = nullptr;
    std::vector<std::string> logged;
    std::vector<nlohmann::json> events;
    Log::Sink previous;
};

TEST_F(AudioEngineFacade, EveryCallReachesTheBackendAndTheTelemetryInOrder) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const unsigned id = audio->playEffect("click_btn.mp3", true, 1, -0.5f, 0.8f);  // found in "sound"
    EXPECT_GT(id, 0u);
    EXPECT_GT(audio->playEffect("click_btn.mp3"), id);  // every effect gets its own id
    audio->stopEffect(id);
    audio->stopEffect(0);  // nothing to stop: logged, the backend is not asked
    // Volumes are clamped to 0..1: 2 reads back as 1 and -1 as 0, and the backend gets the clamped
    // values (events 4 and 5 below).
    audio->setBackgroundMusicVolume(2);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setBackgroundMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Eight entries for nine requests: stopEffect(0) leaves none, and neither do the getters.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"music", "effect", "effect", "stop", "volume", "volume", "stopAll",
                                                 "stopMusic"}));
    const auto& e = recorder->events();
    EXPECT_EQ(e[0].file, "sound/bg.mp3");
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].file, "click_btn.mp3");
    // The event's file holds the name as requested, while path holds where the lookup found it.
    // Comparing as fs::path goes by components, so a doubled slash would not matter.
    EXPECT_EQ(fs::path(e[1].path), fs::path(root) / "sound" / "click_btn.mp3");
    EXPECT_TRUE(e[1].loop);
    EXPECT_FLOAT_EQ(e[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(e[1].gain, 0.8f);
    EXPECT_EQ(e[3].id, id);
    EXPECT_FLOAT_EQ(e[4].volume, 1.0f);
    EXPECT_FLOAT_EQ(e[5].volume, 0.0f);

    // Telemetry also has the stopEffect(0) request, 8 + 1 = 9 events, so from index 4 on it runs
    // one ahead of the recorder. A fatal assert, because the lines below index into the list.
    ASSERT_EQ(events.size(), e.size() + 1);
    EXPECT_EQ(events[4]["sound"], "stop");
    EXPECT_EQ(events[4]["id"], 0);
    for (const auto& event : events) EXPECT_TRUE(event.contains("sound")) << event.dump();
    EXPECT_EQ(events[1]["sound"], "effect");
    EXPECT_EQ(events[1]["file"], "click_btn.mp3");
    EXPECT_EQ(events[1]["id"], id);
    EXPECT_EQ(events[1]["loop"], true);
    // The message is evaluated only when the check fails, and then logged has a first element.
    EXPECT_TRUE(logged.empty()) << logged[0];
}

TEST_F(AudioEngineFacade, MissingAndBrokenFilesAreLoggedOnceAndPlayNothing) {
    AudioEngine* audio = AudioEngine::getInstance();
    for (const char* name : {"nothing.mp3", "empty.mp3", "text.mp3"}) {
        // Clearing for each name makes the count below apply to this name alone and lets its
        // events start at index 0.
        logged.clear();
        recorder->clear();
        EXPECT_EQ(audio->playEffect(name), 0u) << name;
        EXPECT_EQ(audio->playEffect(name, true), 0u) << name;
        audio->playBackgroundMusic(name, true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << name;
        // Three requests give one line: the second effect and the music request for the same name
        // add nothing.
        ASSERT_EQ(logged.size(), 1u) << name;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test on the log tag.
        EXPECT_EQ(logged[0].rfind("audio: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(name), std::string::npos) << logged[0];
        // The request itself is still on record, with no file behind it.
        ASSERT_EQ(kinds(), (std::vector<std::string>{"effect", "effect", "music"})) << name;
        EXPECT_EQ(recorder->events()[0].file, name);
        EXPECT_EQ(recorder->events()[0].path, "");
    }
    EXPECT_EQ(audio->playEffect("../outside.mp3"), 0u);  // refused by the lookup, still no crash
}

TEST_F(AudioEngineFacade, WithoutABackendNothingPlays) {
    AudioEngine* audio = AudioEngine::getInstance();
    // The engine gives up the fixture's backend here, so recorder must not be used in the rest of
    // this test.
    audio->setBackend(nullptr);
    EXPECT_EQ(audio->playEffect("click_btn.mp3"), 0u);
    audio->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);
    audio->stopAllEffects();
    // With no backend to ask, the value has to come from the engine itself.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
    // The volume set while silent reaches the next backend.
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend* next = backend.get();
    audio->setBackend(std::move(backend));
    EXPECT_FLOAT_EQ(next->musicVolume(), 0.5f);
}

// A headless night of play records millions of sounds: the recorder keeps only the latest.
TEST(RecordingBackendMemory, KeepsTheLatestCallsWithinItsBound) {
    RecordingBackend recorder;
    // Well past the bound and not a multiple of it, so old entries must have been dropped several
    // times over.
    const unsigned calls = 3 * RecordingBackend::kMaxEvents + 7;
    // Ids count up from 1, so an id is also the number of its call and the last one equals calls.
    for (unsigned id = 1; id <= calls; ++id) recorder.playEffect(id, "click_btn.mp3", "", false, 1, 0, 1);
    EXPECT_LE(recorder.events().size(), RecordingBackend::kMaxEvents);
    // The lower limit leaves room for dropping old entries in batches, but not for throwing away
    // more than half.
    EXPECT_GE(recorder.events().size(), RecordingBackend::kMaxEvents / 2);
    EXPECT_EQ(recorder.events().back().id, calls) << "the newest call is kept";
    // Steps of exactly one, ending at calls, prove that what remains is the unbroken tail of the
    // sequence.
    for (std::size_t i = 1; i < recorder.events().size(); ++i)
        ASSERT_EQ(recorder.events()[i].id, recorder.events()[i - 1].id + 1) << "in call order, with no gap";
}

}  // namespace

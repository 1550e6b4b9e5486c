// The recorder and the script language agree: what SessionRecorder writes while a game runs (late
// frames, two fingers, a platform callback, the back key, a trip to the background, a resize)
// plays back headless to the same dump and the same last frame. The desktop window's frame clock
// is covered here too; RecordReplayTest drives the real window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "HostProcess.h"
#include "host/FrameClock.h"
#include "host/GameSession.h"
#include "host/SessionRecorder.h"
#include "platform/PlatformCallbacks.h"
#include "support/GameHarness.h"

namespace {

// Checks that a recorded session can be replayed exactly, along with the number format and frame
// steps this depends on. The first test drives a game in-process, passing each input to both
// recorder and session, then runs the built program on the recording and compares dumps and
// pictures. The other two need no game: one reads formatted numbers back, the other feeds
// FrameClock elapsed times and checks the steps it returns.
TEST(SessionRecorder, WhatItWritesPlaysBackHeadlessToTheSameFrame) {
    if (!std::filesystem::exists(hosttest::executable())) GTEST_SKIP() << "build the marivellonza target first";
    const std::string dir = hosttest::freshDir("mv-recorder");
    GameHarness::Options options;
    // The launch waits until the recorder is open and the observer is set, so events raised while
    // launching are recorded too.
    options.launch = false;
    options.seed = 4;
    options.platform = {{"getLanguage", "9"}, {"getBannerHeight", "50"}, {"showBanner", nullptr}};
    options.settingsJson = R"({"format": "mv-settings", "version": 1, "values": {"jinbi": {"type": "int", "value": 777}}})";
    GameHarness game(options);
    GameSession& session = game.session();

    SessionRecorder recorder(session);
    std::string error;
    ASSERT_TRUE(recorder.open(dir + "/rec.txt", error)) << error;
    SessionRecorder::Start start;
    start.width = 540;
    start.height = 960;
    start.seed = 4;
    // Must match the options above, or the replay would start from a different state. A method
    // without a value is nullptr there and an empty string here.
    start.methods = {{"getLanguage", "9"}, {"getBannerHeight", "50"}, {"showBanner", ""}};
    start.settingsFile = game.settingsFile();
    recorder.writeStart(start);
    session.setEventObserver([&](const nlohmann::json& event) { recorder.event(event); });
    ASSERT_TRUE(game.launch());

    // Every seventh frame comes late, as on a busy machine.
    int frameNumber = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // frameNumber runs on across calls to play. Frame 7 takes 0.031 + 0.001 * 2 = 0.033 s,
            // and frame 28 takes 0.034 s, the step looked for in the recording below.
            const double step = ++frameNumber % 7 == 0 ? 0.031 + 0.001 * (frameNumber % 5) : FrameClock::kStandard;
            session.frame(step);
            // Recorded after the session has run it, so events the observer hears during a frame
            // reach the recorder ahead of that frame.
            recorder.frame(step);
        }
    };
    auto touch = [&](const char* phase, int finger, float x, float y) {
        recorder.touch(phase, finger, x, y);
        // The first letter picks the call: b for began, m for moved, anything else lifts the
        // finger.
        if (phase[0] == 'b') session.touchDown(x, y, finger);
        else if (phase[0] == 'm') session.touchMove(x, y, finger);
        else session.touchUp(x, y, finger);
    };
    play(60);
    recorder.callback("onOpenFail");
    PlatformCallbacks::deliver("onOpenFail");
    play(400);  // the home screen
    touch("began", 0, 270.25f, 700.5f);
    play(6);
    // Finger 2 comes and goes while finger 0 is still down, so the recording has to keep the two
    // apart.
    touch("began", 2, 100.125f, 300.75f);
    touch("moved", 2, 140.333f, 320.1f);
    play(2);
    touch("ended", 2, 150, 330);
    touch("ended", 0, 270.25f, 700.5f);
    play(300);  // the map
    recorder.keyBack();
    session.keyBack();
    play(10);
    recorder.background();
    session.background();
    // Frames go on in the background, and the replay has to step the same number.
    play(30);
    recorder.foreground();
    session.foreground();
    play(20);
    recorder.resize(600, 1000);
    session.resize(600, 1000);
    play(30);
    ASSERT_TRUE(recorder.finish());

    std::string output;
    ASSERT_EQ(hosttest::run(hosttest::executable() + " --headless --script " + dir + "/rec.txt", &output), 0) << output;
    const std::string windowDump = hosttest::readFile(dir + "/rec.window.json");
    // Without this check, two runs that both stayed on the home screen would still match each
    // other.
    EXPECT_NE(windowDump.find("\"scene\": 3"), std::string::npos) << "the tap on start reached the map";
    EXPECT_EQ(hosttest::readFile(dir + "/rec.replay.json"), windowDump);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of two PNG files.
    EXPECT_TRUE(hosttest::readFile(dir + "/rec.replay.png") == hosttest::readFile(dir + "/rec.window.png"));
    const std::string text = hosttest::readFile(dir + "/rec.txt");
    // The newlines pin whole lines: finger 2 is written as a third number, finger 0 is left out.
    // The setting appears without the space it was given with, so the JSON was written anew.
    for (const char* line : {"\nseed 4\n", "\nmethod getLanguage \"9\"\n", "\nmethod showBanner\n", "\"value\":777",
                             "\nframe 0.034\n", "\ndown 100.125 300.75 2\n", "\nmove 140.333 320.1 2\n",
                             "\nup 270.25 700.5\n", "\nplatform onOpenFail\n", "\nkey back\n", "\nresize 600x1000\n",
                             "# ---- screen 3: map"})
        EXPECT_NE(text.find(line), std::string::npos) << "the recording has " << line << "\n" << text;
    engine::AutoreleasePool::drain();
}

TEST(SessionRecorder, NumbersAreShortDecimalsThatReadBackExactly) {
    for (double v : {0.0, 270.0, 0.048, 0.25, 1.0 / 60.0, 123456.789, 1e-7}) {
        const std::string text = SessionRecorder::number(v);
        // Exact equality is intended: a step off by its last bit could make a replay drift.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
    for (float v : {270.0f, 100.125f, 140.333f, 0.1f, 539.99f}) {
        const std::string text = SessionRecorder::number(v);
        // Cast back to float before comparing, because "0.1" read as a double is not equal to
        // 0.1f.
        EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), v) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
    EXPECT_EQ(SessionRecorder::number(270.0f), "270");
    EXPECT_EQ(SessionRecorder::number(0.048), "0.048");
}

TEST(FrameClock, StepsTheStandardFrameUntilAFrameIsLateThenTheTimeThatPassed) {
    FrameClock real;
    struct Case {
        double realSeconds, step;
    } cases[] = {{0, FrameClock::kStandard},     {0.012, FrameClock::kStandard}, {0.024, FrameClock::kStandard},
                 {0.0304, 0.030},                {0.0306, 0.031},                {0.1, 0.1},
                 {7.0, FrameClock::kMaxStep}};
    // Each value is the time since the previous frame, not a running clock. Late frames are
    // rounded to whole milliseconds, 0.0304 to 0.030 and 0.0306 to 0.031, and a 7 s stall is cut
    // to kMaxStep.
    for (const Case& c : cases) EXPECT_EQ(real.step(c.realSeconds), c.step) << c.realSeconds;

    FrameClock steady(FrameClock::Mode::Steady);
    // Steady mode ignores the real time, even a gap of 3 s.
    EXPECT_EQ(steady.step(3.0), FrameClock::kStandard);

    // Jitter on a fast machine: one seed, one sequence, with late frames among standard ones; a
    // slow machine's longer frames stay as they are.
    FrameClock a(FrameClock::Mode::Jitter, 7), b(FrameClock::Mode::Jitter, 7);
    int late = 0;
    for (int i = 0; i < 400; ++i) {
        const double step = a.step(0.01);
        // The real times differ but are both short, so the step comes from the seed alone.
        EXPECT_EQ(step, b.step(0.016));
        EXPECT_EQ(b.step(0.2), 0.2);
        // Keeps both clocks at two calls per round, so their sequences stay in step.
        a.step(0);
        if (step != FrameClock::kStandard) {
            ++late;
            EXPECT_GE(step, 0.017);
            EXPECT_LE(step, 0.100);
        }
    }
    // One step per round is counted, so between an eighth and three eighths of the 400 must be
    // late.
    EXPECT_GT(late, 50);
    EXPECT_LT(late, 150);
}

}  // namespace

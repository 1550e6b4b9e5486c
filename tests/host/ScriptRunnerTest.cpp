// The headless script language, run in-process against a session whose running scene is a small
// fixture: a "panel" with a "button" child, each recording the touches and keys it receives.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"
#include "host/GameSession.h"
#include "host/ScriptRunner.h"
#include "platform/PlatformCallbacks.h"

namespace {

// Runs short scripts through ScriptRunner and checks what reaches the engine. SetUp starts a
// session, builds the small scene and registers two listeners that write into seen; a test body
// then runs a script and compares seen, the frame count, the wall clock or the error text. run()
// makes a new runner but keeps the session, so frames, wall time and recorded touches add up over
// several runs within one test. Scripts give y from the top of a 960 high screen, while seen holds
// engine coordinates with y from the bottom.
struct Seen {
    std::vector<std::string> touches;  // "began 100 860", engine space
    int backKeys = 0;
};

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no script meets a session
        // that did not start.
        ASSERT_TRUE(session.start(SessionConfig(), nullptr));
        engine::Scene* scene = engine::Scene::create();
        engine::Node* panel = engine::Node::create();
        panel->setName("panel");
        panel->setPosition(100, 200);
        engine::Node* button = engine::Node::create();
        button->setName("button");
        button->setContentSize(engine::Size(40, 20));
        button->setPosition(10, 30);  // world box (110, 230, 40, 20): centre (130, 240)
        panel->addChild(button);
        scene->addChild(panel);
        engine::Director::getInstance()->runWithScene(scene);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Builds one recorder per phase. The phase pointer is kept, not copied, which works
        // because the callers pass string literals.
        auto note = [this](const char* phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                engine::Vec2 p = touch->getLocation();
                // int() drops the fraction, so a touch at x 86.67 is recorded as 86; expected
                // strings must be written truncated, not rounded.
                seen.touches.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + " " +
                                       std::to_string(int(p.y)));
                // This result matters to onTouchBegan; the other three callbacks wrap the lambda
                // and discard it.
                return true;
            };
        };
        listener->onTouchBegan = note("began");
        listener->onTouchMoved = [f = note("moved")](engine::Touch* t, engine::Event* e) { f(t, e); };
        listener->onTouchEnded = [f = note("ended")](engine::Touch* t, engine::Event* e) { f(t, e); };
        listener->onTouchCancelled = [f = note("cancelled")](engine::Touch* t, engine::Event* e) { f(t, e); };
        // Registered by priority and not on a node, so touches outside the button, such as "began
        // 0 0", are recorded too.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::Back) ++seen.backKeys;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }

    bool run(const std::string& text) {
        ScriptRunner runner(session, dir);
        bool ok = runner.runText(text, "t.txt");
        // Copied on success as well, so a message from an earlier run does not linger; the runner
        // itself is gone after the return.
        error = runner.error();
        return ok;
    }

    GameSession session;
    Seen seen;
    std::string error;
    std::string dir = ::testing::TempDir();
};

using HeadlessScript = ScriptFixture;

TEST_F(HeadlessScript, TouchesArriveInEngineSpaceWithTheOriginBottomLeft) {
    ASSERT_TRUE(run("down 100 100\nmove 110 120\nup 110 120\n")) << error;
    // The y values are flipped against the height: 960 - 100 = 860 and 960 - 120 = 840.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 100 860", "moved 110 840", "ended 110 840"}));
}

TEST_F(HeadlessScript, TapIsDownOneFrameUp) {
    ASSERT_TRUE(run("tap 5 10")) << error;
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 5 950", "ended 5 950"}));
    // The single frame falls between down and up, so the game gets to see the finger held.
    EXPECT_EQ(session.frameCount(), 1);
}

TEST_F(HeadlessScript, TapNodeHitsTheCentreOfTheNodesBox) {
    ASSERT_TRUE(run("tapnode panel/button")) << error;
    // The box is already in engine space: 110 + 40 / 2 = 130 and 230 + 20 / 2 = 240, with no flip
    // left to show.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 130 240", "ended 130 240"}));
}

TEST_F(HeadlessScript, DragMovesOncePerFrameAndEndsOnTheTarget) {
    ASSERT_TRUE(run("drag 0,960 button 0.05")) << error;  // 3 frames, to (130, 240) in engine space
    // The script's 0,960 is the bottom left corner, engine (0, 0). Each frame covers a third of
    // the way: x goes 43.33, 86.67, 130 and y goes 80, 160, 240. The last move is already on the
    // target, so the end adds no frame.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 0 0", "moved 43 80", "moved 86 160", "moved 130 240",
                                                      "ended 130 240"}));
    EXPECT_EQ(session.frameCount(), 3);
}

TEST_F(HeadlessScript, BackgroundCancelsTouchesAndTheKeyReachesListeners) {
    ASSERT_TRUE(run("down 1 1\nbackground\nforeground\nkey back\n")) << error;
    // Going to the background ends the held finger as cancelled, at its last position, 960 - 1 =
    // 959. No "ended" follows.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{"began 1 959", "cancelled 1 959"}));
    EXPECT_EQ(seen.backKeys, 1);
}

TEST_F(HeadlessScript, WallClockMovesWithFramesEvenInTheBackgroundAndWithClock) {
    int64_t start = engine::Clock::wallSeconds();
    // The session starts from a fixed wall time instead of the machine's own, which keeps the sums
    // below repeatable.
    EXPECT_EQ(start, 1767225600);
    ASSERT_TRUE(run("wait 0.99\n")) << error;
    EXPECT_EQ(engine::Clock::wallSeconds(), start);  // 59 frames: not yet a whole second
    ASSERT_TRUE(run("frames 1\nbackground\nwait 119\nclock 2.5\nforeground\n")) << error;
    // Frame 60 completes the first second, the background wait adds 119, and clock adds 2.5. The
    // total of 122.5 reads as 122 whole seconds.
    EXPECT_EQ(engine::Clock::wallSeconds(), start + 1 + 119 + 2);
    // The game's loop was stopped while in the background: its virtual time did not move.
    EXPECT_EQ(session.frameCount(), 60 + 119 * 60);
}

TEST_F(HeadlessScript, PlatformCallbackRunsOnTheFrameLoopAtTheNextFrame) {
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    // The handler refers to runs and ranOn, which live only as long as this test body; that is why
    // it is unset at the end.
    PlatformCallbacks::setHandler("onOpenFail", [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(run("platform onOpenFail")) << error;
    // The command only queues the callback. A script that needs its effect has to step a frame
    // afterwards.
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(run("frames 1")) << error;
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    PlatformCallbacks::setHandler("onOpenFail", nullptr);
}

TEST_F(HeadlessScript, CommentsBlankLinesAndAByteOrderMarkAreSkipped) {
    // Covers an empty line, one of spaces only, an indented comment and a Windows line ending
    // after an argument.
    ASSERT_TRUE(run("# a comment\n\n   \n  # indented\nframes 2\r\n")) << error;
    EXPECT_EQ(session.frameCount(), 2);
    // A file saved by an editor that starts UTF-8 with a byte-order mark (it once read as the
    // unknown command "\xEF\xBB\xBFwait"); only at the very start, and only once.
    ASSERT_TRUE(run("\xEF\xBB\xBFwait 0.05\r\nframes 1\r\n")) << error;
    // The session is shared by both runs: 2 frames from the first, then 0.05 s * 60 = 3, then 1.
    EXPECT_EQ(session.frameCount(), 2 + 3 + 1);
    // The literal is split before "frames" because a hex escape takes in every hex digit that
    // follows, and f is one.
    EXPECT_FALSE(run("\xEF\xBB\xBF\xEF\xBB\xBF" "frames 1\n"));
    EXPECT_EQ(error, "t.txt:1: unknown command \"\xEF\xBB\xBF" "frames\"");
}

TEST_F(HeadlessScript, BadLinesStopTheRunWithTheirLineNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message quotes the offending word or the command's usage. 1e999 does not fit a double
    // and gets the usage text, while 1e9 is a valid number over the limit. 71582800 s * 60 is
    // 4294968000 frames, 704 more than 2^32, so 32-bit arithmetic would turn it into a short run.
    // The limit of 216000 frames equals 3600 s at 60 frames a second.
    const Case cases[] = {
        {"jump 1", "unknown command \"jump\""},
        {"wait soon", "usage: wait SECONDS"},
        {"wait -1", "usage: wait SECONDS"},
        {"wait 1e999", "usage: wait SECONDS"},
        {"frames 2.5", "usage: frames COUNT"},
        {"tap 10", "usage: tap X Y"},
        {"tap 10 2x", "usage: tap X Y"},
        {"tapnode panel/nothing", "no node matches \"panel/nothing\""},
        {"tapnode button/panel", "no node matches \"button/panel\""},
        {"tapnode panel//button", "no node matches \"panel//button\""},
        {"drag button 1,x 1", "no node matches \"1,x\""},
        {"key home", "usage: key back"},
        {"platform onNothing", "unknown platform callback \"onNothing\""},
        {"background now", "usage: background"},
        {"shot /nonexistent-dir/x.png", "cannot write screenshot /nonexistent-dir/x.png"},
        {"dump /nonexistent-dir/x.json", "cannot write dump /nonexistent-dir/x.json"},
        // Values that do not fit: refused, never wrapped to a few frames or run for hours.
        {"wait 1e9", "wait takes at most 3600 seconds, got 1e9"},
        {"wait 71582800", "wait takes at most 3600 seconds, got 71582800"},
        {"wait 3600.01", "wait takes at most 3600 seconds, got 3600.01"},
        {"frames 999999999", "frames takes at most 216000, got 999999999"},
        {"frames 216001", "frames takes at most 216000, got 216001"},
        {"drag button 1,1 1e9", "drag takes at most 3600 seconds, got 1e9"},
        {"clock 1e20", "clock takes at most 3155760000 seconds, got 1e20"},
        {"tap 1e300 5", "tap wants coordinates within 1000000 pixels"},
        {"drag 1e30,0 button 1", "\"1e30,0\": coordinates must be within 1000000 pixels"},
    };
    for (const Case& c : cases) {
        // The bad line is third because the blank second line counts too. The frames before and
        // after it show that the run got there and went no further.
        EXPECT_FALSE(run(std::string("frames 1\n\n") + c.line + "\nframes 100\n")) << c.line;
        EXPECT_EQ(error, std::string("t.txt:3: ") + c.message) << c.line;
    }
    // Every run stopped at the bad line: one frame each, never the hundred after it.
    EXPECT_EQ(session.frameCount(), static_cast<long long>(std::size(cases)));
}

TEST_F(HeadlessScript, RelativeFilesResolveAgainstTheScriptsFolder) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(::testing::TempDir()) / "mv-script-folder";
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before runFile reads it.
    std::ofstream(folder / "s.txt") << "dump out.json\nshot out.png\n";
    ScriptRunner runner(session, "");
    ASSERT_TRUE(runner.runFile((folder / "s.txt").string())) << runner.error();
    // The script names its outputs without a folder, so finding them here shows they were placed
    // beside s.txt.
    EXPECT_TRUE(fs::exists(folder / "out.json"));
    EXPECT_TRUE(fs::exists(folder / "out.png"));
    ScriptRunner missing(session, "");
    EXPECT_FALSE(missing.runFile((folder / "absent.txt").string()));
    EXPECT_NE(missing.error().find("cannot read script"), std::string::npos);
    // Clears the outputs, so a later run cannot find these files and pass on them.
    fs::remove_all(folder);
}

}  // namespace

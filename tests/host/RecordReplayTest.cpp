// A session played in the real desktop window under Xvfb (clicks and drags are X events, sent with
// xdotool) and recorded with --record, then played again headless from the recording alone: the
// replay ends on the window's dump and the window's last frame, byte for byte, and on the same
// settings file. The journey crosses the luggage, a makeup stroke, a shop purchase and several
// screen switches, with the desktop's simulated adverts reporting back; at 1080 x 1920, with frames
// of varying length, it goes from the home screen straight to the shop.
//
// The window runs on the wall clock, so the journey waits for the game by reading the recording
// as it grows (screen-switch comments, and the frames it has counted, written at least once a
// second of play).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "HostProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::eventually;
using hosttest::executable;

// A 3000-coin purse, so the shop has something to sell.
const char* const kSettings =
    R"({"format": "mv-settings", "version": 1, "values": {"jinbi": {"type": "int", "value": 3000}}})";

class RecordInTheWindow : public ::testing::Test {
protected:
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            hosttest::reap(game);
        }
    }

    // Starts the window at `width` x `height` (a multiple of 540 x 960: the journey's points scale
    // with it) on its own X server, recording into dir/rec.txt.
    void start(int width, int height, const std::vector<std::string>& extra = {}) {
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
            if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(fs::exists(executable())) << "build the marivellonza target first";
        scale = width / 540.0;
        x = std::make_unique<hosttest::XServer>(width + 120, height + 80);
        ASSERT_FALSE(x->display().empty()) << "Xvfb did not start";
        dir = hosttest::freshDir("mv-record");
        fs::create_directories(dir + "/data");
        std::ofstream(dir + "/data/settings.json") << kSettings;
        recording = dir + "/rec.txt";
        std::vector<std::string> argv = {executable(), "--size", std::to_string(width) + "x" + std::to_string(height),
                                         "--ads", "simulated", "--data", dir + "/data", "--record", recording};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The system's display libraries (dbus) keep allocations until exit.
        game = hosttest::spawn(argv, {"DISPLAY=" + x->display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                      "SDL_RENDER_DRIVER=software", "XDG_CONFIG_HOME=" + dir + "/config",
                                      "XDG_PICTURES_DIR=" + dir + "/pictures", "LANG=en_GB.UTF-8"});
        ASSERT_GT(game, 0);
        std::string output;
        ASSERT_EQ(xdotool("search --sync --onlyvisible --name Marivellonza", &output), 0) << output;
        window = output.substr(0, output.find('\n'));
    }

    int xdotool(const std::string& arguments, std::string* output = nullptr) {
        return hosttest::run("DISPLAY=" + x->display() + " timeout 90 xdotool " + arguments, output);
    }
    // A point of the 540 x 960 journey, in this window. Once the banner shows (from the home
    // screen on) the screens and popups sit above it, 65 pixels higher whatever the window's size;
    // the global buttons stay where they are.
    std::string at(double px, double py, bool buttonBar = false) const {
        const double up = buttonBar ? 0 : 65;
        return "--window " + window + " " + std::to_string(static_cast<int>(px * scale)) + " " +
               std::to_string(static_cast<int>(py * scale - up));
    }
    // A finger's tap: held for 0.3 s, so the press and the release reach the game in different
    // frames even when a frame takes long.
    void click(double px, double py, bool buttonBar = false) {
        send("mousemove " + at(px, py, buttonBar) + " mousedown 1 sleep 0.3 mouseup 1");
    }
    // Presses at the first point, moves through the others 30 ms apart, lets go at the last.
    void drag(const std::vector<std::pair<double, double>>& points) {
        std::string chain = "mousemove " + at(points[0].first, points[0].second) + " mousedown 1";
        for (std::size_t i = 1; i < points.size(); ++i)
            chain += " sleep 0.03 mousemove " + at(points[i].first, points[i].second);
        send(chain + " sleep 0.03 mouseup 1");
    }
    // Sends the events and waits until the game has taken the release (so that what follows is
    // timed from the end of the touch).
    void send(const std::string& chain) {
        const int ups = count("\nup ");
        std::string output;
        ASSERT_EQ(xdotool(chain, &output), 0) << output;
        ASSERT_TRUE(eventually([&] { return count("\nup ") > ups; })) << "the touch did not reach the game";
    }
    int count(const std::string& text) const {
        const std::string all = recorded();
        int found = 0;
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++found;
        return found;
    }

    std::string recorded() const { return hosttest::readFile(recording); }
    // The seconds of play the recording has counted so far.
    double recordedSeconds() const {
        std::istringstream in(recorded());
        double seconds = 0;
        for (std::string command, rest; in >> command && std::getline(in, rest);) {
            if (command == "frames") seconds += std::stod(rest) / 60.0;
            else if (command == "frame") seconds += std::stod(rest);
        }
        return seconds;
    }
    // Waits until the window has played `seconds` more.
    void play(double seconds) {
        const double until = recordedSeconds() + seconds;
        ASSERT_TRUE(eventually([&] { return recordedSeconds() >= until; })) << "the window stopped playing";
    }
    // Waits until the `times`-th switch to `screen` ("4: luggage") is recorded, then lets it settle.
    void arrive(const std::string& screen, int times, double settle) {
        const std::string mark = "# ---- screen " + screen;
        ASSERT_TRUE(eventually([&] { return count(mark) >= times; })) << "no switch to screen " << screen << ":\n"
                                                                      << recorded();
        play(settle);
    }

    // Closes the window (what the window manager's close sends) and replays the recording headless
    // into a settings folder of its own; expects the same dump, picture and settings.
    void closeAndReplay() {
        kill(game, SIGTERM);
        ASSERT_EQ(hosttest::reap(game), 0);
        game = -1;
        std::string output;
        ASSERT_EQ(hosttest::run(executable() + " --headless --data " + dir + "/replay-data --script " + recording, &output), 0)
            << output;
        const std::string windowDump = hosttest::readFile(dir + "/rec.window.json");
        ASSERT_FALSE(windowDump.empty());
        EXPECT_EQ(hosttest::readFile(dir + "/rec.replay.json"), windowDump);
        const std::string windowShot = hosttest::readFile(dir + "/rec.window.png");
        ASSERT_FALSE(windowShot.empty());
        EXPECT_TRUE(hosttest::readFile(dir + "/rec.replay.png") == windowShot) << "the replay's last frame differs";
        EXPECT_EQ(nlohmann::json::parse(hosttest::readFile(dir + "/replay-data/settings.json")),
                  nlohmann::json::parse(hosttest::readFile(dir + "/data/settings.json")));
        finalState = nlohmann::json::parse(windowDump)["state"];
    }

    // Home, map, the luggage's letter and the makeup screen's eye shadow brushed on (when
    // `stages`), the shop's first dress bought. Points are those of a 540 x 960 window.
    void journey(bool stages) {
        arrive("2: home", 1, 4);
        click(270, 700);  // start
        arrive("3: map", 1, 4);
        int maps = 1;
        if (stages) {
            click(135, 777);  // stop 1, the luggage
            arrive("4: luggage", 1, 6);
            click(270, 226);  // her bubble brings the letter
            play(0.5);
            click(444, 762);  // the envelope opens
            play(1);
            click(43, 120, true);  // the map button
            arrive("3: map", ++maps, 4);

            click(397, 627);  // stop 2, the makeup table
            arrive("5: makeup", 1, 5.5);
            click(278, 627);  // the bubble: the tool panel flies in
            play(3.2);
            drag({{450, 900}, {400, 900}, {330, 900}, {250, 900}});  // page 2, the eye shadow
            play(0.6);
            click(159, 845);  // the palette opens its list
            play(1.2);
            click(465, 300);  // the first colour
            play(0.5);
            drag({{326, 833}, {326, 800}, {326, 760}, {300, 600}, {239, 450}, {280, 458}, {320, 452}, {362, 450}});
            play(0.6);
            click(43, 120, true);
            arrive("3: map", ++maps, 4);
        }
        click(389, 309);  // stop 4, the shop
        arrive("8: shop", 1, 6);
        click(299, 198);  // the shopkeeper's two lines
        play(0.7);
        click(299, 198);
        play(4);
        click(486, 160);  // dresses
        play(0.8);
        click(130, 376);  // the first one
        play(0.8);
        click(365, 563);  // buy
        play(1.5);
    }

    std::unique_ptr<hosttest::XServer> x;
    std::string dir, window, recording;
    double scale = 1;
    pid_t game = -1;
    nlohmann::json finalState;
};

TEST_F(RecordInTheWindow, ARecordedSessionReplaysHeadlessToTheWindowsLastFrame) {
    start(540, 960);
    if (HasFatalFailure() || IsSkipped()) return;
    journey(true);
    if (HasFatalFailure()) return;
    closeAndReplay();
    if (HasFatalFailure()) return;

    EXPECT_EQ(finalState["scene"], 8) << "the journey ends in the shop";
    EXPECT_LT(finalState["coins"].get<int>(), 3000) << "a dress was bought";
    const std::string text = recorded();
    for (const char* line : {"size 540x960", "\nseed ", "method showRewardVideo", "settings {", "platform onOpenFail",
                             "# ---- screen 5: makeup", "\nmove ", "\nshot rec.replay.png"})
        EXPECT_NE(text.find(line), std::string::npos) << "the recording has " << line;
}

TEST_F(RecordInTheWindow, ALargeWindowOnABusyMachineReplaysToTheSameFrame) {
    // Frames of 17 to 100 ms among the 1/60 s ones, from a seed, as on a machine that cannot keep up
    // (and a large window's frames take long to draw anyway).
    start(1080, 1920, {"--jitter-frames", "7"});
    if (HasFatalFailure() || IsSkipped()) return;
    journey(false);
    if (HasFatalFailure()) return;
    closeAndReplay();
    if (HasFatalFailure()) return;

    EXPECT_EQ(finalState["scene"], 8);
    EXPECT_LT(finalState["coins"].get<int>(), 3000);
    EXPECT_NE(recorded().find("\nframe 0.0"), std::string::npos) << "late frames are in the recording";
}

// Watching a recording in the window plays the same frames: its closing shot equals the headless one.
TEST(ReplayInTheWindow, ShowsTheScriptAndEndsOnTheHeadlessFrame) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    hosttest::XServer x(480, 720);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string dir = hosttest::freshDir("mv-replay");
    auto script = [&](const std::string& name) {
        const std::string path = dir + "/" + name + ".txt";
        std::ofstream(path) << "size 360x640\nseed 3\nmethod getLanguage \"9\"\n"
                            << "settings " << kSettings << "\n"
                            << "frames 30\nplatform onOpenFail\nframe 0.05\nwait 3\ndown 180 400\nframes 2\nup 180 400\n"
                            << "wait 1\ndump " << name << ".json\nshot " << name << ".png\n";
        return path;
    };
    std::string output;
    ASSERT_EQ(hosttest::run(executable() + " --headless --script " + script("headless"), &output), 0) << output;
    const pid_t game = hosttest::spawn({executable(), "--replay", script("window")},
                                       {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                        "SDL_RENDER_DRIVER=software", "XDG_CONFIG_HOME=" + dir + "/config"});
    ASSERT_GT(game, 0);
    // The window stays open on the last frame until it is closed.
    const bool ended = eventually([&] {
        return hosttest::run("DISPLAY=" + x.display() + " xdotool search --name 'replay of window.txt .ended.'") == 0;
    });
    kill(game, SIGTERM);
    EXPECT_EQ(hosttest::reap(game), 0);
    ASSERT_TRUE(ended) << "the replay did not end";
    EXPECT_EQ(hosttest::readFile(dir + "/window.json"), hosttest::readFile(dir + "/headless.json"));
    EXPECT_TRUE(hosttest::readFile(dir + "/window.png") == hosttest::readFile(dir + "/headless.png"));
    EXPECT_FALSE(fs::exists(dir + "/config/marivellonza")) << "a replay keeps to a settings folder of its own";
}

}  // namespace

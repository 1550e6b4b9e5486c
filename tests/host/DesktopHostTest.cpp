// The desktop host in a real window under Xvfb: a click through the X server reaches the game as
// a touch, the presented frame equals the headless screenshot of the same frame, and under a
// window manager the window has the game's title, class and icon and F11 toggles full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "HostProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::executable;

using hosttest::eventually;
using hosttest::reap;
using hosttest::spawn;

class DesktopHostUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(fs::exists(executable())) << "build the marivellonza target first";
        // Start the search at a number of this process's own, so parallel cases do not pick the same.
        const int first = 100 + static_cast<int>(getpid() % 2000) * 2;
        for (int n = first; n < first + 200 && display.empty(); ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display = ":" + std::to_string(n);
        }
        ASSERT_FALSE(display.empty()) << "no free X display";
        xvfb = spawn({"/usr/bin/Xvfb", display, "-screen", "0", "800x1100x24", "-nolisten", "tcp"});
        ASSERT_GT(xvfb, 0);
        std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
        ASSERT_TRUE(eventually([&] { return fs::exists(socket); })) << "Xvfb did not start";
        dir = hosttest::freshDir("mv-desktop");
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            reap(game);
        }
        if (wm > 0) {
            kill(wm, SIGTERM);
            reap(wm);
        }
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            reap(xvfb);
        }
    }
    std::vector<std::string> env() const {
        // The system's display libraries (dbus) keep allocations until exit.
        return {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
                "XDG_CONFIG_HOME=" + dir + "/config", "XDG_PICTURES_DIR=" + dir + "/pictures"};
    }
    int x(const std::string& command, std::string* output = nullptr) {
        return hosttest::run("DISPLAY=" + display + " timeout 90 " + command, output);
    }

    // Starts the game with a touch log in `touchLog` and waits for its window; the window id, or ""
    // after a failure.
    std::string startGame(const std::string& touchLog) {
        std::vector<std::string> environment = env();
        environment.push_back("MV_TOUCH_LOG=" + touchLog);
        game = spawn({executable(), "--seed", "1"}, environment);
        EXPECT_GT(game, 0);
        std::string window;
        EXPECT_EQ(x("xdotool search --sync --onlyvisible --name Marivellonza", &window), 0) << window;
        return window.substr(0, window.find('\n'));
    }
    // Clicks window pixel (100, 200) until the touch log has the touch's end (a window that has just
    // been mapped on a loaded machine may miss the first click); the first two lines of the log.
    std::string clickAt100x200(const std::string& window, const std::string& touchLog) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::string output;
            EXPECT_EQ(x("xdotool mousemove --window " + window + " 100 200 click 1", &output), 0) << output;
            if (eventually([&] { return hosttest::readFile(touchLog).find("ended") != std::string::npos; }))
                return hosttest::readFile(touchLog).substr(0, 32);
        }
        return "no touch arrived: " + hosttest::readFile(touchLog);
    }

    std::string display, dir;
    pid_t xvfb = -1, game = -1, wm = -1;
};

TEST_F(DesktopHostUnderXvfb, AClickReachesTheGameAsATouchAndClosingQuitsCleanly) {
    if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::string touchLog = dir + "/touches.txt";
    std::string window = startGame(touchLog);
    ASSERT_FALSE(window.empty());
    // Window pixel (100, 200) of a 540 x 960 window is engine point (100, 760).
    EXPECT_EQ(clickAt100x200(window, touchLog), "began 0 100 760\nended 0 100 760\n");

    kill(game, SIGTERM);  // what closing the window sends: SDL turns it into a quit
    EXPECT_EQ(reap(game), 0);
    game = -1;
    EXPECT_TRUE(fs::exists(dir + "/config/marivellonza")) << "the settings folder is made on start";
}

TEST_F(DesktopHostUnderXvfb, PresentedFrameEqualsTheHeadlessScreenshot) {
    std::string desktopShot = dir + "/desktop.png";
    game = spawn({executable(), "--seed", "1", "--size", "360x640", "--shot-after", "30", desktopShot}, env());
    ASSERT_GT(game, 0);
    EXPECT_EQ(reap(game), 0);
    game = -1;

    std::ofstream(dir + "/s.txt") << "frames 30\nshot headless.png\n";
    std::string output;
    ASSERT_EQ(hosttest::run(executable() + " --headless --seed 1 --size 360x640 --script " + dir + "/s.txt", &output), 0)
        << output;

    engine::RefPtr<engine::Image> desktop(engine::Image::create()), headless(engine::Image::create());
    ASSERT_TRUE(desktop->initWithImageFile(desktopShot));
    ASSERT_TRUE(headless->initWithImageFile(dir + "/headless.png"));
    ASSERT_EQ(desktop->getWidth(), 360);
    ASSERT_EQ(desktop->getHeight(), 640);
    ASSERT_EQ(headless->getWidth(), 360);
    ASSERT_EQ(headless->getHeight(), 640);
    EXPECT_TRUE(std::equal(desktop->getData(), desktop->getData() + desktop->getDataLen(), headless->getData()));
    engine::AutoreleasePool::drain();
}

TEST_F(DesktopHostUnderXvfb, WindowHasTheGamesNameAndIconAndF11TogglesFullScreen) {
    // Full screen is the window manager's to grant: without one, X has nobody to ask.
    for (const char* tool : {"/usr/bin/openbox", "/usr/bin/xdotool", "/usr/bin/xprop"})
        if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    wm = spawn({"/usr/bin/openbox"}, env());
    ASSERT_GT(wm, 0);
    // The window manager is the machine's, not the game's: when it does not come up (it sometimes
    // fails to on a machine crowded with other X servers), there is nothing here to test.
    if (!eventually([&] { return x("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'") == 0; }))
        GTEST_SKIP() << "openbox did not start on " << display;
    std::string touchLog = dir + "/touches.txt";
    std::string window = startGame(touchLog);
    ASSERT_FALSE(window.empty());
    // The window is mapped before the game has set its icon: ask until the icon is there.
    std::string props;
    eventually([&] {
        props.clear();
        return x("xprop -id " + window + " WM_NAME WM_CLASS _NET_WM_ICON", &props) == 0 &&
               props.find("Icon (128 x 128)") != std::string::npos;
    });
    EXPECT_NE(props.find("WM_NAME(STRING) = \"Marivellonza\""), std::string::npos) << props.substr(0, 300);
    EXPECT_NE(props.find("\"org.marivellonza.Marivellonza\", \"org.marivellonza.Marivellonza\""), std::string::npos)
        << props.substr(0, 300);
    EXPECT_NE(props.find("Icon (128 x 128)"), std::string::npos) << props.substr(0, 300);

    auto geometry = [&] {
        std::string output;
        x("xdotool getwindowgeometry " + window, &output);
        return output.substr(output.find("Geometry:") == std::string::npos ? 0 : output.find("Geometry:"));
    };
    auto press = [&](const char* key) {
        std::string output;
        ASSERT_EQ(x("xdotool key --window " + window + " " + key, &output), 0) << output;
    };
    ASSERT_EQ(geometry(), "Geometry: 540x960\n");
    press("F11");
    ASSERT_TRUE(eventually([&] { return geometry() == "Geometry: 800x1100\n"; })) << geometry();
    // The game itself is 800 x 1100 now: window pixel (100, 200) is engine point (100, 900).
    EXPECT_EQ(clickAt100x200(window, touchLog), "began 0 100 900\nended 0 100 900\n");
    press("F11");
    EXPECT_TRUE(eventually([&] { return geometry() == "Geometry: 540x960\n"; })) << geometry();
}

}  // namespace

/*
 * Gives each test its own X server and drives the game on it from outside, through a shell and
 * xdotool. SetUp picks a display, waits for the server and only then makes the folder; the
 * environment, client commands and log path are built from these two strings, so nothing may be
 * started before it. Process ids are kept in the fixture's fields, and TearDown ends whatever they
 * still hold, so a test that reaps a process itself must set its field back to -1.
 */
#include "DesktopUnderXvfb.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "HostProcess.h"

namespace hosttest {

namespace fs = std::filesystem;

void DesktopHostUnderXvfb::SetUp() {
    if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(fs::exists(executable())) << "build the marivellonza target first";
    // Start the search at a number of this process's own, so parallel cases do not pick the same.
    const int first = 100 + static_cast<int>(getpid() % 2000) * 2;
    // Process 12345 starts at 100 + 345 * 2 = 790 and tries up to 989; if all of those are taken,
    // display stays empty and the assertion below stops the test.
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
    dir = freshDir("mv-desktop");
}

void DesktopHostUnderXvfb::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, when ids are still -1, and kill(-1, ...)
    // would signal every process the user owns. Clients end before the server they are connected
    // to.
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

std::vector<std::string> DesktopHostUnderXvfb::env() const {
    // The system's display libraries (dbus) keep allocations until exit.
    return {"DISPLAY=" + display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software",
            "XDG_CONFIG_HOME=" + dir + "/config", "XDG_PICTURES_DIR=" + dir + "/pictures"};
}

int DesktopHostUnderXvfb::x(const std::string& command, std::string* output) {
    // In a pipeline the display and the 90 second limit apply to its first command only.
    return run("DISPLAY=" + display + " timeout 90 " + command, output);
}

std::string DesktopHostUnderXvfb::startGame(const std::string& touchLog, const std::vector<std::string>& extraArgs,
                                            const std::vector<std::string>& extraEnv) {
    std::vector<std::string> environment = extraEnv;
    for (const std::string& e : env()) environment.push_back(e);
    environment.push_back("MV_TOUCH_LOG=" + touchLog);
    std::vector<std::string> argv = {executable(), "--seed", "1"};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    game = spawn(argv, environment, gameLog());
    EXPECT_GT(game, 0);
    std::string window;
    EXPECT_EQ(x("xdotool search --sync --onlyvisible --name Marivellonza", &window), 0) << window;
    return window.substr(0, window.find('\n'));
}

std::string DesktopHostUnderXvfb::clickAt100x200(const std::string& window, const std::string& touchLog) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        click(window, 100, 200);
        if (eventually([&] { return readFile(touchLog).find("ended") != std::string::npos; }, 15)) {
            std::string touches;  // the log less its screen lines
            std::istringstream lines(readFile(touchLog));
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("screen ", 0) != 0) touches += line + "\n";
            // "began 0 100 760" and "ended 0 100 760" take 16 characters each with their line
            // ends, so 32 keeps one touch and drops those of repeated clicks.
            return touches.substr(0, 32);
        }
    }
    return "no touch arrived: " + readFile(touchLog);
}

void DesktopHostUnderXvfb::click(const std::string& window, float px, float py) {
    std::string output;
    const std::string at = std::to_string(std::lround(px)) + " " + std::to_string(std::lround(py));
    EXPECT_EQ(x("xdotool mousemove --window " + window + " " + at + " click 1", &output), 0) << output;
}

}  // namespace hosttest

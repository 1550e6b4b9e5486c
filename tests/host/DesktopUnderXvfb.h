// A private X server (Xvfb) for tests of the desktop window: the fixture starts one on a display
// of its own, runs the real `marivellonza` executable on it, and drives it with xdotool.
//
//   TEST_F(DesktopHostUnderXvfb, Something) {
//       std::string window = startGame(dir + "/touches.txt");
//       click(window, 100, 200);
//       EXPECT_TRUE(eventually([&] { return hosttest::readFile(gameLog()).find("...") != npos; }));
//   }
//
// The game's stdout and stderr go to gameLog(). Every process started here is ended in TearDown.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HostProcess.h"

namespace hosttest {

class DesktopHostUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The environment of the game: the display, no audio device, the settings and pictures
    // folders inside the test's folder.
    std::vector<std::string> env() const;
    // Runs an X client (xdotool, xprop, import) on the display; its exit status.
    int x(const std::string& command, std::string* output = nullptr);

    // Starts the game (--seed 1 and `extraArgs`) with a touch log in `touchLog` and `extraEnv`,
    // and waits for its window; the window id, or "" after a failure.
    std::string startGame(const std::string& touchLog, const std::vector<std::string>& extraArgs = {},
                          const std::vector<std::string>& extraEnv = {});
    // Clicks window pixel (100, 200) until the touch log has the touch's end (a window that has just
    // been mapped on a loaded machine may miss the first click); the first two touch lines of the log.
    std::string clickAt100x200(const std::string& window, const std::string& touchLog);
    // One left click at window pixel (x, y).
    void click(const std::string& window, float x, float y);
    // Where the game's stdout and stderr go.
    std::string gameLog() const { return dir + "/game.log"; }

    std::string display, dir;
    pid_t xvfb = -1, game = -1, wm = -1;
};

}  // namespace hosttest

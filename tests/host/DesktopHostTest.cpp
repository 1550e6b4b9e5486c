// The desktop host in a real window under Xvfb: a click through the X server reaches the game as
// a touch, the presented frame equals the headless screenshot of the same frame, and under a
// window manager the window has the game's title, class and icon and F11 toggles full screen.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "DesktopUnderXvfb.h"
#include "HostProcess.h"

namespace {

namespace fs = std::filesystem;
using hosttest::executable;
using hosttest::reap;
using hosttest::spawn;
using hosttest::DesktopHostUnderXvfb;
using hosttest::eventually;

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

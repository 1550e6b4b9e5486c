// The doors out of the game in the real desktop window under Xvfb: the privacy policy, more games,
// rating and mailing the photo each wait behind the grown-up check; a cancelled or failed check
// opens nothing, a passed one runs the desktop's opener (a recording stub first on PATH) with the
// right file or address; a saved photo is confirmed; the back key that would close the game asks,
// and both answers do what they say.
//
// Where to click comes from the same game booted headless at the window's size (the presented
// frame is the headless frame), so the test follows the screens' layouts wherever they move.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "DesktopUnderXvfb.h"
#include "support/GameHarness.h"
#include "HostProcess.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemImage.h"
#include "host/DoorOverlay.h"
#include "host/ParentGate.h"
#include "platform/PrintScreenView.h"
#include "shell/ButtonLayer.h"

namespace {

namespace fs = std::filesystem;
using hosttest::DesktopHostUnderXvfb;
using hosttest::eventually;
using hosttest::readFile;

constexpr int kW = 540, kH = 960;  // the window's default size

struct Point {
    float x = 0, y = 0;
};

// Window pixels of the buttons the test presses, found in the headless game.
struct Layout {
    Point privacy, more, rate, start, setOn, save, photo, email;
};

Point centreOf(GameHarness& game, const engine::Node* node) {
    EXPECT_NE(node, nullptr);
    if (!node) return {};
    const engine::Vec2 p = game.session().windowCentreOf(node);
    return {p.x, p.y};
}

const Layout& layout() {
    static const Layout found = [] {
        Layout l;
        GameHarness game;
        game.wait(12);
        l.privacy = centreOf(game, game.node("yinsizhengce/yinsizhengce_2"));  // the English picture
        l.more = centreOf(game, game.node("moregames"));
        l.rate = centreOf(game, game.node("common"));
        l.start = centreOf(game, game.node("start"));
        EXPECT_TRUE(game.script("tapnode start\ntapnode start\nwait 5"));
        ButtonLayer* bar = ButtonLayer::getInstance();
        l.setOn = centreOf(game, bar->getSetOnButton());
        game.tap(l.setOn.x, l.setOn.y);
        game.wait(2);
        l.save = centreOf(game, bar->getSaveButton());
        game.tap(l.save.x, l.save.y);
        game.wait(2);
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* view = dynamic_cast<PrintScreenView*>(child)) {
                l.photo = centreOf(game, view->getUINode()->findDescendantByName("photo"));
                l.email = centreOf(game, view->getUINode()->findDescendantByName("email"));
            }
        return l;
    }();
    return found;
}

Point centre(const ParentGate::Box& b) { return {b.x + b.w / 2.0f, b.y + b.h / 2.0f}; }

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

class DesktopDoors : public DesktopHostUnderXvfb {
protected:
    void SetUp() override {
        DesktopHostUnderXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "xdotool is not installed";
        // The desktop's openers, replaced by stubs that write down how they were called and exit
        // with the code in exit-code (0 when there is none).
        fs::create_directories(dir + "/bin");
        for (const char* name : {"xdg-open", "xdg-email"}) {
            const std::string stub = dir + "/bin/" + name;
            std::ofstream(stub) << "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" << opened() << "'\n"
                                << "exit $(cat '" << dir << "/exit-code' 2>/dev/null || echo 0)\n";
            fs::permissions(stub, fs::perms::owner_all);
        }
        touchLog = dir + "/touches.txt";
    }
    std::string opened() const { return dir + "/opened.txt"; }
    // The game in English with the stubs first on PATH; waits for the home screen.
    void start(const std::vector<std::string>& args = {}) {
        window = startGame(touchLog, args, {"PATH=" + dir + "/bin:" + std::getenv("PATH"), "LC_ALL=C"});
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitForScreen(2)) << readFile(touchLog);
    }
    bool waitForScreen(int screen) {
        return eventually([&] { return readFile(touchLog).find("screen " + std::to_string(screen)) != std::string::npos; });
    }
    // Waits until the game's log has `line` `times` times.
    bool logged(const std::string& line, int times = 1) {
        return eventually([&] { return count(readFile(gameLog()), line) >= times; });
    }
    // Presses a door's button until the check (the n-th of the run) is shown: the first click on a
    // window just mapped may be lost.
    bool opensTheCheck(Point door, int n) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            click(window, door.x, door.y);
            if (eventually([&] { return count(readFile(gameLog()), "grown-up check shown") >= n; }, 15)) return true;
        }
        return false;
    }
    void tapDigits(const ParentGate& gate) {
        for (int digit : gate.challenge()) click(window, centre(ParentGate::key(kW, kH, digit)).x,
                                                 centre(ParentGate::key(kW, kH, digit)).y);
    }
    void backKey() {
        std::string output;
        ASSERT_EQ(x("xdotool key --window " + window + " Escape", &output), 0) << output;
    }
    bool stillRunning() {
        int status = 0;
        return waitpid(game, &status, WNOHANG) == 0;
    }

    std::string window, touchLog;
};

TEST_F(DesktopDoors, EachDoorOfTheHomeScreenAsksFirstAndOpensOnlyWhenPassed) {
    const Layout& at = layout();
    start();
    ParentGate expected(1);  // the game's --seed 1 seeds its checks the same way

    // Privacy: the check comes first; its cross cancels it, and nothing opens.
    ASSERT_TRUE(opensTheCheck(at.privacy, 1));
    expected.begin();
    click(window, 20, 20);  // a child's tap beside the keys does nothing
    const Point cancel = centre(ParentGate::cancel(kW, kH));
    click(window, cancel.x, cancel.y);
    ASSERT_TRUE(logged("grown-up check cancelled"));
    EXPECT_EQ(count(readFile(gameLog()), "grown-up check failed"), 0);

    // Passed, it opens the English policy shipped with the game.
    ASSERT_TRUE(opensTheCheck(at.privacy, 2));
    expected.begin();
    tapDigits(expected);
    ASSERT_TRUE(logged("grown-up check passed"));
    ASSERT_TRUE(eventually([&] { return !readFile(opened()).empty(); }));
    const std::string page = readFile(opened());
    EXPECT_EQ(page.rfind("xdg-open /", 0), 0u) << page;
    EXPECT_NE(page.find("/privacy/en.html\n"), std::string::npos) << page;
    EXPECT_TRUE(fs::exists(page.substr(9, page.size() - 10))) << page;

    // More: a wrong number ends the check and opens nothing; passed, the project's page (the build
    // tree has no installed software-centre metadata).
    ASSERT_TRUE(opensTheCheck(at.more, 3));
    expected.begin();
    const int wrong = expected.challenge()[0] % 9 + 1;
    click(window, centre(ParentGate::key(kW, kH, wrong)).x, centre(ParentGate::key(kW, kH, wrong)).y);
    ASSERT_TRUE(logged("grown-up check failed"));
    ASSERT_TRUE(opensTheCheck(at.more, 4));
    expected.begin();
    tapDigits(expected);
    ASSERT_TRUE(logged("grown-up check passed", 2));
    // Rate: the same page.
    ASSERT_TRUE(opensTheCheck(at.rate, 5));
    expected.begin();
    tapDigits(expected);
    ASSERT_TRUE(logged("grown-up check passed", 3));
    ASSERT_TRUE(eventually([&] { return count(readFile(opened()), "\n") == 3; })) << readFile(opened());
    EXPECT_EQ(readFile(opened()), page + "xdg-open https://marivellonza.org/\nxdg-open https://marivellonza.org/\n");

    // The back key: the first press is the common page, the second would close the game and asks.
    backKey();
    backKey();
    ASSERT_TRUE(logged("quit question shown")) << readFile(gameLog());
    const Point no = centre(DoorOverlay::noBox(kW, kH)), yes = centre(DoorOverlay::yesBox(kW, kH));
    click(window, no.x, no.y);
    ASSERT_TRUE(logged("quit question: no"));
    EXPECT_TRUE(stillRunning());
    backKey();
    ASSERT_TRUE(logged("quit question shown", 2));
    click(window, yes.x, yes.y);
    EXPECT_EQ(hosttest::reap(game), 0);
    game = -1;
}

TEST_F(DesktopDoors, ASavedPhotoIsConfirmedAndMailedBehindTheCheck) {
    const Layout& at = layout();
    start();
    for (int attempt = 0; attempt < 4 && readFile(touchLog).find("screen 3") == std::string::npos; ++attempt) {
        click(window, at.start.x, at.start.y);
        click(window, at.start.x, at.start.y);
        eventually([&] { return readFile(touchLog).find("screen 3") != std::string::npos; }, 15);
    }
    ASSERT_TRUE(waitForScreen(3)) << readFile(touchLog);

    // The settings column slides out, then the photo view flashes in: a little wall time for each.
    click(window, at.setOn.x, at.setOn.y);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    click(window, at.save.x, at.save.y);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    click(window, at.photo.x, at.photo.y);
    ASSERT_TRUE(logged("notice: Photo saved in pictures")) << readFile(gameLog());
    std::string shotOutput;
    x("import -window root " + dir + "/photo-notice.png", &shotOutput);

    // E-mail: the check, then the mail program with the saved photo attached.
    click(window, at.email.x, at.email.y);
    ASSERT_TRUE(logged("grown-up check shown"));
    ParentGate expected(1);
    expected.begin();
    tapDigits(expected);
    ASSERT_TRUE(eventually([&] { return !readFile(opened()).empty(); }));
    const std::string mail = readFile(opened());
    const std::string prefix = "xdg-email --subject Marivellonza --attach " + dir + "/pictures/marivellonza-";
    ASSERT_EQ(mail.rfind(prefix, 0), 0u) << mail;
    EXPECT_TRUE(fs::exists(mail.substr(mail.find(dir + "/pictures/"), mail.size() - 1 - mail.find(dir + "/pictures/"))))
        << mail;

    // Without a mail program (xdg-email's "no tool" exit), the window says so and where the photo is.
    std::ofstream(dir + "/exit-code") << "3\n";
    click(window, at.email.x, at.email.y);
    ASSERT_TRUE(logged("grown-up check shown", 2));
    expected.begin();
    tapDigits(expected);
    EXPECT_TRUE(logged("notice: No mail program was found. The photo is in pictures.")) << readFile(gameLog());
}

TEST_F(DesktopDoors, WithoutTheCheckADoorOpensAtOnce) {
    const Layout& at = layout();
    start({"--no-parent-check"});
    for (int attempt = 0; attempt < 4 && readFile(opened()).empty(); ++attempt) {
        click(window, at.privacy.x, at.privacy.y);
        eventually([&] { return !readFile(opened()).empty(); }, 15);
    }
    EXPECT_NE(readFile(opened()).find("/privacy/en.html"), std::string::npos) << readFile(opened());
    EXPECT_EQ(count(readFile(gameLog()), "grown-up check shown"), 0);
}

}  // namespace

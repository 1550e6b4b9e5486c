// A session played in the real desktop window under Xvfb (clicks and drags are X events, sent with
// xdotool) and recorded with --record, then played again headless from the recording alone: the
// replay ends on the window's dump and the window's last frame, byte for byte, and on the same
// settings file. The journey crosses the luggage, a makeup stroke, a shop purchase and several
// screen switches, with the desktop's simulated adverts reporting back; at 1080 x 1920, with frames
// of varying length, it goes from the home screen straight to the shop.
//
// Where each touch goes comes from the same journey played first in this process, headless, at the
// window's size and with the adverts answering as the desktop's simulated ones do (the presented
// frame is the headless frame): the test follows the screens' layouts and the banner's fit wherever
// they move.
//
// The window runs on the wall clock, so the journey waits for the game by reading the recording
// as it grows (screen-switch comments, and the frames it has counted, written at least once a
// second of play).
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "engine/ui/MenuItemImage.h"
#include "game/makeup/MakeupTestUtil.h"
#include "host/DesktopPlatformHelper.h"
#include "shell/ButtonLayer.h"
#include "shell/UiLayer.h"
#include "state/UserManager.h"
#include "support/GameHarness.h"
#include "travel/DiTuView.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu1View.h"
#include "travel/GouWu2ToolView.h"
#include "travel/GouWu2View.h"
#include "travel/GouWuView.h"
#include "travel/XingLiView.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using hosttest::eventually;
using hosttest::executable;

// A 3000-coin purse, so the shop has something to sell.
const char* const kSettings =
    R"({"format": "mv-settings", "version": 1, "values": {"jinbi": {"type": "int", "value": 3000}}})";
// The window's locale, and its game seed (the headless game that finds the touches has the same).
const char* const kLocale = "en_GB.UTF-8";
const unsigned kSeed = 1;

// ---- the journey ----------------------------------------------------------------------------------

// Where a touch goes, in window pixels, asked of the headless game just before the touch.
using Where = std::function<Vec2(GameHarness&)>;
// A point of a drag, and the seconds the finger stays where it is before moving there.
struct DragPoint {
    Where where;
    double rest = 0.03;
};

// What the journey does; played headless to find the touches, then in the window.
class Player {
public:
    virtual ~Player() = default;
    // Waits until the `times`-th switch to `screen` ("4: luggage"), then plays `settle` seconds.
    virtual void arrive(const std::string& screen, int times, double settle) = 0;
    virtual void play(double seconds) = 0;
    // A finger's tap, held for 0.3 s (so the press and the release reach the game in different
    // frames even when a frame takes long).
    virtual void click(const Where& where) = 0;
    // Presses at the first point, moves through the others, lets go at the last 30 ms later.
    virtual void drag(const std::vector<DragPoint>& points) = 0;
    // What the touches so far have done, looked at in the headless game (the window's is looked at
    // in its dump at the end).
    virtual void check(const std::function<void(GameHarness&)>&) {}
};

template <typename T>
T* childOf(engine::Node* parent) {
    return parent ? parent->getChildOfType<T>() : nullptr;
}
template <typename T>
T* screen() {
    return dynamic_cast<T*>(MainLayer::getInstance()->getUINode());
}

Vec2 centreOf(GameHarness& game, const engine::Node* node, const char* what) {
    EXPECT_NE(node, nullptr) << "the headless game has no " << what;
    return node ? game.session().windowCentreOf(node) : Vec2();
}
Where named(const char* path) {
    return [path](GameHarness& game) { return centreOf(game, game.node(path), path); };
}
Where mapStop(int tag) {
    return [tag](GameHarness& game) {
        engine::Node* stop = nullptr;
        if (auto* map = screen<DiTuView>())
            for (engine::Node* child : map->getUINode()->getChildren())
                if (child->getName() == "step" && child->getTag() == tag) stop = child;
        return centreOf(game, stop, "map stop");
    };
}
Where mapButton() {
    return [](GameHarness& game) { return centreOf(game, ButtonLayer::getInstance()->getMapButton(), "map button"); };
}
Where luggage(const char* path) {
    return [path](GameHarness& game) {
        auto* view = screen<XingLiView>();
        return centreOf(game, view ? view->findUINode(path) : nullptr, path);
    };
}
Where makeupTool(const char* name) {
    return [name](GameHarness& game) {
        auto* view = screen<HuaZhuangView>();
        return centreOf(game, view ? makeuptest::tool(view, 2, name) : nullptr, name);
    };
}
// A point of the makeup panel's mat, `across` of the window's width from its left edge.
Where onTheMat(float across) {
    return [across](GameHarness& game) {
        auto* view = screen<HuaZhuangView>();
        const Vec2 mat =
            centreOf(game, view ? view->getToolView()->getUINode()->getChildByName("bg") : nullptr, "tool mat");
        return Vec2(static_cast<float>(game.session().width()) * across, mat.y);
    };
}
Where shopkeeper() {
    return [](GameHarness& game) {
        GouWu1View* intro = childOf<GouWu1View>(screen<GouWuView>());
        return centreOf(game, intro ? intro->getUINode()->findDescendantByName("duihua") : nullptr, "shopkeeper");
    };
}
Where shop(std::function<engine::Node*(GouWu2View*)> find, const char* what) {
    return [find, what](GameHarness& game) {
        GouWu2View* shelves = childOf<GouWu2View>(screen<GouWuView>());
        return centreOf(game, shelves ? find(shelves) : nullptr, what);
    };
}

// Where the finger goes for the brush copy's tip (its top-left corner) to be on the point (across,
// up) of the eye-shadow part, in fractions of its size: the finger keeps its offset from the tip.
Where brushTipOnLids(float across, float up) {
    return [across, up](GameHarness& game) {
        engine::Sprite* copy = makeuptest::dragCopy();
        auto* view = screen<HuaZhuangView>();
        engine::Node* lids = view ? makeuptest::facePart(view, "yanying") : nullptr;
        EXPECT_TRUE(copy && lids) << "no brush copy or no eye-shadow part";
        if (!copy || !lids) return Vec2();
        const engine::Size copySize = copy->getContentSize(), size = lids->getContentSize();
        const Vec2 tip = makeuptest::world(copy, Vec2(0, copySize.height));
        const Vec2 finger = makeuptest::world(
            copy, Vec2(copySize.width * copy->getAnchorPoint().x, copySize.height * copy->getAnchorPoint().y));
        return game.session().toWindow(makeuptest::world(lids, Vec2(size.width * across, size.height * up)) +
                                       (finger - tip));
    };
}

// The makeup brush pulled up out of the strip and held while its copy grows in the finger, then
// carried so that its tip crosses both lids at their middle.
std::vector<DragPoint> eyeShadowStroke() {
    const auto pulled = [](float pixels) {
        return [pixels](GameHarness& game) {
            const Vec2 brush = makeupTool("yanying")(game);
            return Vec2(brush.x, brush.y - pixels * static_cast<float>(game.session().height()) / 960.0f);
        };
    };
    std::vector<DragPoint> stroke = {{makeupTool("yanying")}, {pulled(33)}, {pulled(73)},
                                     {brushTipOnLids(0.3f, -1), 0.6}};
    for (const float across : {0.12f, 0.3f, 0.5f, 0.7f, 0.88f}) stroke.push_back({brushTipOnLids(across, 0.5f)});
    return stroke;
}

// Home, map, the luggage's letter and the makeup screen's eye shadow brushed on (when `stages`),
// the shop's first dress bought.
void journey(Player& p, bool stages) {
    p.arrive("2: home", 1, 4);
    p.click(named("start"));
    p.arrive("3: map", 1, 4);
    int maps = 1;
    if (stages) {
        p.click(mapStop(1));  // the luggage
        p.arrive("4: luggage", 1, 6);
        p.click(luggage("duihua"));  // her bubble brings the letter
        p.play(0.5);
        p.click(luggage("xinfeng"));  // the envelope opens
        p.play(1);
        p.check([](GameHarness&) {
            auto* view = screen<XingLiView>();
            EXPECT_TRUE(view && view->getStep() == XINGLI_LETTER_OPEN) << "the letter is open";
        });
        p.click(mapButton());
        p.arrive("3: map", ++maps, 4);

        p.click(mapStop(2));  // the makeup table
        p.arrive("5: makeup", 1, 5.5);
        p.click([](GameHarness& game) {  // the bubble: the tool panel flies in
            auto* view = screen<HuaZhuangView>();
            return centreOf(game, view ? makeuptest::bubble(view) : nullptr, "makeup bubble");
        });
        p.play(3.2);
        p.drag({{onTheMat(0.83f)}, {onTheMat(0.74f)}, {onTheMat(0.61f)}, {onTheMat(0.46f)}});  // page 2, the eye shadow
        p.play(0.6);
        p.click(makeupTool("yanying_ping"));  // the palette opens its list
        p.play(1.2);
        p.click([](GameHarness& game) {  // the first colour, below the clear icon
            auto* view = screen<HuaZhuangView>();
            const std::vector<ListIconView*> icons =
                view ? view->getListView()->getIcons() : std::vector<ListIconView*>();
            return centreOf(game, icons.size() > 1 ? icons[1] : nullptr, "first eye-shadow colour");
        });
        p.play(0.5);
        p.drag(eyeShadowStroke());
        p.play(0.6);
        p.check([](GameHarness&) {
            EXPECT_FALSE(makeuptest::unpainted("r_2/huazhuang/ren/r_yanying_0.png")) << "the lids have eye shadow";
        });
        p.click(mapButton());
        p.arrive("3: map", ++maps, 4);
    }
    p.click(mapStop(4));  // the shop
    p.arrive("8: shop", 1, 6);
    p.click(shopkeeper());  // her two lines
    p.play(0.7);
    p.click(shopkeeper());
    p.play(4);
    p.click(shop(
        [](GouWu2View* shelves) -> engine::Node* {
            GouWu2ToolView* strip = childOf<GouWu2ToolView>(shelves);
            return strip ? strip->getToolNode()->findDescendantByName("lianyiqun") : nullptr;
        },
        "dress category"));
    p.play(0.8);
    p.click(shop(
        [](GouWu2View* shelves) -> engine::Node* {
            engine::Node* display = shelves->getUINode()->findDescendantByName("kuang");
            engine::Node* dresses = display ? display->getChildByName("lianyiqun") : nullptr;
            return dresses ? dresses->getChildByTag(1) : nullptr;
        },
        "first dress"));
    p.play(0.8);
    p.click([](GameHarness& game) {  // buy
        GouMaiView* popup = childOf<GouMaiView>(UiLayer::getInstance());
        return centreOf(game, popup ? popup->getUINode()->findDescendantByName("queding") : nullptr, "buy button");
    });
    p.play(1.5);
    p.check([](GameHarness&) { EXPECT_LT(UserManager::getInstance()->getJinBi(), 3000) << "a dress was bought"; });
}

// Plays the journey headless at the window's size and writes down every touch's window points.
// The platform has the desktop's methods and answers (simulated adverts on); a DesktopPlatformHelper
// is told of the game's advert calls and answers them on the frames the window's would.
class FindingPlayer : public Player {
public:
    // (The adverts' helper is asked for no photo, so it needs no pictures folder.)
    FindingPlayer(int width, int height) : _adverts(true, std::string()) {
        GameHarness::Options options;
        options.width = width;
        options.height = height;
        options.seed = kSeed;
        options.settingsJson = kSettings;
        nlohmann::json methods = _adverts.methodsForReplay();
        methods["getLanguage"] = std::to_string(DesktopPlatformHelper::languageForLocale(kLocale));
        options.platform = methods;
        _game = std::make_unique<GameHarness>(options);
        _game->observeFrames(
            [this] {
                const std::vector<std::string>& calls = _game->platform().calls();
                for (; _callsSeen < calls.size(); ++_callsSeen)
                    if (calls[_callsSeen] == "showBanner" || calls[_callsSeen] == "hideBanner")
                        _adverts.callStatic(calls[_callsSeen], "()V");
                _adverts.onFrame();
            },
            1);
    }

    void arrive(const std::string& screen, int times, double settle) override {
        const int scene = std::stoi(screen);
        const auto switches = [&] {
            int found = 0;
            for (const nlohmann::json& event : _game->events())
                found += event.contains("scene") && event["scene"] == scene;
            return found;
        };
        for (int frame = 0; frame < 60 * 60 && switches() < times; ++frame) _game->frames(1);
        EXPECT_GE(switches(), times) << "the headless game did not reach screen " << screen;
        _game->wait(settle);
    }
    void play(double seconds) override { _game->wait(seconds); }
    void check(const std::function<void(GameHarness&)>& look) override { look(*_game); }
    void click(const Where& where) override {
        const Vec2 at = where(*_game);
        touches.push_back({at});
        _game->down(at.x, at.y);
        _game->wait(0.3);
        _game->up(at.x, at.y);
        _game->frames(1);
    }
    void drag(const std::vector<DragPoint>& points) override {
        std::vector<Vec2> path = {points[0].where(*_game)};
        _game->down(path[0].x, path[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            _game->wait(points[i].rest);
            path.push_back(points[i].where(*_game));
            _game->move(path.back().x, path.back().y);
        }
        _game->wait(0.03);
        _game->up(path.back().x, path.back().y);
        _game->frames(1);
        touches.push_back(path);
    }

    // Each touch's window points, in order (one for a tap).
    std::vector<std::vector<Vec2>> touches;

private:
    DesktopPlatformHelper _adverts;
    std::unique_ptr<GameHarness> _game;
    std::size_t _callsSeen = 0;
};

// ---- in the window ---------------------------------------------------------------------------------

class RecordInTheWindow : public ::testing::Test, public Player {
protected:
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            hosttest::reap(game);
        }
    }

    // Finds the journey's touches headless at `width` x `height`, then starts the window at that
    // size on its own X server, recording into dir/rec.txt.
    void start(int width, int height, bool stages, const std::vector<std::string>& extra = {}) {
        for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool"})
            if (!fs::exists(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        ASSERT_TRUE(fs::exists(executable())) << "build the marivellonza target first";
        {
            FindingPlayer finder(width, height);
            journey(finder, stages);
            touches = finder.touches;
        }
        ASSERT_FALSE(HasFailure()) << "the journey could not be played headless";
        x = std::make_unique<hosttest::XServer>(width + 120, height + 80);
        ASSERT_FALSE(x->display().empty()) << "Xvfb did not start";
        dir = hosttest::freshDir("mv-record");
        fs::create_directories(dir + "/data");
        std::ofstream(dir + "/data/settings.json") << kSettings;
        recording = dir + "/rec.txt";
        std::vector<std::string> argv = {executable(), "--size", std::to_string(width) + "x" + std::to_string(height),
                                         "--seed", std::to_string(kSeed), "--ads", "simulated", "--data", dir + "/data",
                                         "--record", recording};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The system's display libraries (dbus) keep allocations until exit.
        game = hosttest::spawn(argv, {"DISPLAY=" + x->display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy",
                                      "SDL_RENDER_DRIVER=software", "XDG_CONFIG_HOME=" + dir + "/config",
                                      "XDG_PICTURES_DIR=" + dir + "/pictures", std::string("LANG=") + kLocale,
                                      std::string("LC_ALL=") + kLocale});
        ASSERT_GT(game, 0);
        std::string output;
        ASSERT_EQ(xdotool("search --sync --onlyvisible --name Marivellonza", &output), 0) << output;
        window = output.substr(0, output.find('\n'));
    }

    int xdotool(const std::string& arguments, std::string* output = nullptr) {
        return hosttest::run("DISPLAY=" + x->display() + " timeout 90 xdotool " + arguments, output);
    }
    std::string at(const Vec2& p) const {
        return "--window " + window + " " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
    }
    // The next touch found headless.
    const std::vector<Vec2>& nextTouch() {
        static const std::vector<Vec2> none = {Vec2()};
        EXPECT_LT(touchesSent, touches.size()) << "the window's journey has more touches than the headless one";
        return touchesSent < touches.size() ? touches[touchesSent++] : none;
    }

    // ---- Player: the window's side of the journey ---------------------------------------------
    void click(const Where&) override {
        if (HasFatalFailure()) return;
        send("mousemove " + at(nextTouch()[0]) + " mousedown 1 sleep 0.3 mouseup 1");
    }
    void drag(const std::vector<DragPoint>& points) override {
        if (HasFatalFailure()) return;
        const std::vector<Vec2>& path = nextTouch();
        ASSERT_EQ(path.size(), points.size());
        std::string chain = "mousemove " + at(path[0]) + " mousedown 1";
        for (std::size_t i = 1; i < path.size(); ++i)
            chain += " sleep " + std::to_string(points[i].rest) + " mousemove " + at(path[i]);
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
    void play(double seconds) override {
        if (HasFatalFailure()) return;
        const double until = recordedSeconds() + seconds;
        ASSERT_TRUE(eventually([&] { return recordedSeconds() >= until; })) << "the window stopped playing";
    }
    // Waits until the `times`-th switch to `screen` ("4: luggage") is recorded, then lets it settle.
    void arrive(const std::string& screen, int times, double settle) override {
        if (HasFatalFailure()) return;
        const std::string mark = "# ---- screen " + screen;
        ASSERT_TRUE(eventually([&] { return count(mark) >= times; })) << "no switch to screen " << screen << ":\n"
                                                                      << recorded();
        play(settle);
    }

    // Plays the journey in the window with the touches found headless.
    void playJourney(bool stages) {
        journey(*this, stages);
        EXPECT_EQ(touchesSent, touches.size());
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

    std::unique_ptr<hosttest::XServer> x;
    std::string dir, window, recording;
    std::vector<std::vector<Vec2>> touches;
    std::size_t touchesSent = 0;
    pid_t game = -1;
    nlohmann::json finalState;
};

TEST_F(RecordInTheWindow, ARecordedSessionReplaysHeadlessToTheWindowsLastFrame) {
    start(540, 960, true);
    if (HasFatalFailure() || IsSkipped()) return;
    playJourney(true);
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
    start(1080, 1920, false, {"--jitter-frames", "7"});
    if (HasFatalFailure() || IsSkipped()) return;
    playJourney(false);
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
    // The window stays open on the last frame until it is closed. A sanitizer build on a busy
    // machine draws its frames slowly, so the wait is generous.
    const bool ended = eventually([&] {
        return hosttest::run("DISPLAY=" + x.display() + " xdotool search --name 'replay of window.txt .ended.'") == 0;
    }, 180);
    kill(game, SIGTERM);
    EXPECT_EQ(hosttest::reap(game), 0);
    ASSERT_TRUE(ended) << "the replay did not end";
    EXPECT_EQ(hosttest::readFile(dir + "/window.json"), hosttest::readFile(dir + "/headless.json"));
    EXPECT_TRUE(hosttest::readFile(dir + "/window.png") == hosttest::readFile(dir + "/headless.png"));
    EXPECT_FALSE(fs::exists(dir + "/config/marivellonza")) << "a replay keeps to a settings folder of its own";
}

}  // namespace

// The photo of the screen: opened from the bar's save button, written once per capture to the path
// the platform names, each press asking for its platform action 0.3 s later; the picture holds the
// screen view only; the open view takes every touch; closing slides it out and asks for the banner.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/PrintScreenManager.h"
#include "platform/PrintScreenView.h"
#include "shell/ButtonLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// At 60 frames a second, 0.3 s are 18 frames, so the tests can check the frame before the request
// and the frame of it.
constexpr int kRequestFrames = 18;  // 0.3 s

// A folder of the case's own, removed at the end.
struct TempDir {
    fs::path path;
    TempDir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two checkouts' suites, run at once on one machine, apart.
        path = fs::temp_directory_path() / ("mv-photo-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

// A platform with the photo and banner methods; `path` is the answer of "getSDPictures", none
// means the method is missing.
GameHarness::Options photoPlatform(const std::optional<std::string>& path) {
    GameHarness::Options options;
    // A null answer makes a method present without a result; its calls are counted all the same.
    options.platform = {{"savePrintScreen", nullptr}, {"sendEmailPrintScreen", nullptr},
                        {"showBanner", nullptr}, {"hideBanner", nullptr}};
    // An empty string is still an answer and differs from no value: the first sets the method to
    // return "", the second leaves it out.
    if (path) options.platform["getSDPictures"] = *path;
    return options;
}

void tapAt(GameHarness& game, const engine::Node* node) {
    const Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// The open view is a direct child of the running scene, not of one of the layers; null means that
// no view is open.
PrintScreenView* photoView() {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* view = dynamic_cast<PrintScreenView*>(child)) return view;
    return nullptr;
}

// On a screen with the bar: the gear, then the save button of the unfolded column.
PrintScreenView* openPhotoView(GameHarness& game) {
    // Skipping the steps already done lets a test call this again after closing the view, when the
    // screen is right and the column may still be unfolded.
    if (ScreenManager::getInstance()->getCurrentScene() != SCENE_XINGLI) {
        ScreenManager::getInstance()->changeScene(SCENE_XINGLI, false);
        game.wait(0.5);
    }
    ButtonLayer* bar = ButtonLayer::getInstance();
    // The gear is tapped only while the column is folded; the save button is reached through the
    // unfolded column.
    if (!bar->isUnfolded()) {
        tapAt(game, bar->getSetOnButton());
        game.wait(0.5);
    }
    tapAt(game, bar->getSaveButton());
    return photoView();
}

void press(GameHarness& game, const char* button) {
    PrintScreenView* view = photoView();
    ASSERT_NE(view, nullptr);
    // The search starts at the view's own node, so a button of the same name elsewhere in the
    // scene is never hit.
    tapAt(game, view->getUINode()->findDescendantByName(button));
}

int calls(GameHarness& game, const char* method) { return game.platform().callCount(method); }

// A solid square of `side` pixels centred at `centre` (engine space), on `parent`.
engine::Sprite* addSquare(engine::Node* parent, Vec2 centre, int side, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image* image = engine::Image::create(side, side);
    // Each pixel takes four bytes, red, green, blue and alpha; 255 makes the square fully opaque,
    // so its colour can be compared exactly.
    for (int i = 0; i < side * side; ++i) {
        uint8_t* p = image->getData() + 4 * i;
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
    engine::Sprite* sprite = engine::Sprite::createWithTexture(engine::Texture2D::createWithImage(image));
    sprite->setPosition(centre);
    // The high order value draws the square above its siblings with lower values.
    parent->addChild(sprite, 1000);
    return sprite;
}

// The RGBA bytes of an image at a window point (origin top-left, like the image's rows).
std::vector<int> pixelAt(const engine::Image* image, Vec2 at) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Rows lie one after the other, four bytes a pixel: in an image 540 wide, the point (150, 460)
    // starts at byte 4 * (460 * 540 + 150) = 994200. The point must lie inside the image, as it is
    // not checked.
    const uint8_t* p = image->getData() + 4 * (y * image->getWidth() + x);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(PrintScreen, PhotoTwiceWritesOnceAndAsksToSaveAfterEachPress) {
    TempDir dir;
    const std::string file = dir.file("photo.png");
    GameHarness game(photoPlatform(file));
    ASSERT_NE(openPhotoView(game), nullptr);
    EXPECT_FALSE(fs::exists(file)) << "opening the view writes nothing";

    for (int round = 0; round < 2; ++round) {
        press(game, "photo");
        game.frames(kRequestFrames - 1);
        EXPECT_EQ(calls(game, "savePrintScreen"), round) << "not before 0.3 s, round " << round;
        game.frames(1);
        EXPECT_EQ(calls(game, "savePrintScreen"), round + 1) << "0.3 s after the press, round " << round;
        // The file is written (on the photo writer's thread) by the time the platform is asked.
        EXPECT_EQ(fs::exists(file), round == 0) << "written by the first press only, round " << round;
        fs::remove(file);
        game.wait(0.2);
    }
    EXPECT_EQ(calls(game, "getSDPictures"), 1);
    EXPECT_EQ(calls(game, "sendEmailPrintScreen"), 0);
}

TEST(PrintScreen, EmailAfterPhotoMailsTheWrittenFileAndANewViewWritesAgain) {
    TempDir dir;
    const std::string file = dir.file("photo.png");
    GameHarness game(photoPlatform(file));
    openPhotoView(game);
    press(game, "photo");
    game.wait(0.5);
    ASSERT_TRUE(fs::exists(file));
    // With the file gone, the email press would have to create it anew if it wrote the capture
    // again.
    fs::remove(file);

    press(game, "email");
    game.wait(0.5);
    EXPECT_FALSE(fs::exists(file)) << "the capture is written once";
    EXPECT_EQ(calls(game, "getSDPictures"), 1);
    EXPECT_EQ(calls(game, "sendEmailPrintScreen"), 1);
    // The count is still 1 from the photo press: each button asks for its own action only.
    EXPECT_EQ(calls(game, "savePrintScreen"), 1);

    // A new view is a new capture: its first press writes again.
    press(game, "close");
    // The slide out takes 0.5 s, so the old view is gone before the next one is opened.
    game.wait(0.6);
    ASSERT_EQ(photoView(), nullptr);
    ASSERT_NE(openPhotoView(game), nullptr);
    press(game, "email");
    game.wait(0.5);
    EXPECT_TRUE(fs::exists(file));
    // One question for each view that wrote: the path is not carried over from the closed view.
    EXPECT_EQ(calls(game, "getSDPictures"), 2);
    EXPECT_EQ(calls(game, "sendEmailPrintScreen"), 2);
}

TEST(PrintScreen, ThePlatformPathDecidesWhatIsWrittenAndAskedFor) {
    TempDir dir;
    struct Case {
        const char* what;
        std::optional<std::string> path;  // none: "getSDPictures" is missing
        bool requested;
        bool logged;  // a "photo" line
    };
    const Case cases[] = {
        {"empty path: nothing written, nothing asked", std::string(), false, false},
        {"no path method: nothing written, the action still asked", std::nullopt, true, false},
        {"unwritable path: logged, the action still asked", dir.file("missing-folder/photo.png"), true, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> photoLines;
        // The sink keeps only the lines tagged "photo", so other messages of the run do not change
        // the count.
        auto old = engine::Log::setSink([&](const std::string& tag, const std::string& message) {
            if (tag == "photo") photoLines.push_back(message);
        });
        {
            // The game lives in an inner block and ends before the old sink is put back, so lines
            // logged while it shuts down are caught too.
            GameHarness game(photoPlatform(c.path));
            openPhotoView(game);
            press(game, "photo");
            game.wait(0.5);
            press(game, "email");
            game.wait(0.5);
            // Only the empty answer stops the request; a missing method or a failed write does
            // not.
            EXPECT_EQ(calls(game, "savePrintScreen"), c.requested ? 1 : 0) << c.what;
            EXPECT_EQ(calls(game, "sendEmailPrintScreen"), c.requested ? 1 : 0) << c.what;
            // After an empty answer the next press asks again: nothing was written.
            EXPECT_EQ(calls(game, "getSDPictures"), c.path && c.path->empty() ? 2 : 1) << c.what;
        }
        engine::Log::setSink(old);
        EXPECT_EQ(photoLines.size(), c.logged ? 1u : 0u) << c.what;
        // The missing folder must not be created on the way to the photo, so the case's folder
        // stays empty.
        EXPECT_TRUE(fs::is_empty(dir.path)) << c.what << ": no file, no folder made";
    }
}

// A photo write that fails (the disk fills up half-way) keeps the player's earlier photo whole.
TEST(PrintScreen, AFailedWriteKeepsThePhotoThatWasThere) {
    TempDir dir;
    const std::string file = dir.file("photo.png");
    const std::string old = "the photo taken yesterday";
    std::ofstream(file, std::ios::binary) << old;
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    {
        GameHarness game(photoPlatform(file));
        openPhotoView(game);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{200, limit.rlim_max};
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &full);  // every file ends at 200 bytes, as on a full disk
        press(game, "photo");
        game.wait(0.5);  // the write ends before the platform is asked
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldSignal);
        EXPECT_EQ(calls(game, "savePrintScreen"), 1) << "the platform is asked anyway";
    }
    engine::Log::setSink(previous);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
    bool logged = false;
    for (const std::string& line : lines) logged = logged || line.rfind("photo: cannot write the photo", 0) == 0;
    EXPECT_TRUE(logged);
}

// A second photo taken while the first is still being written is queued behind it: both are
// asked for, the file ends with the second picture, and the capture drawn again for the second
// leaves the first photo's pixels as they were taken (here written to a second file).
TEST(PrintScreen, ASecondPhotoWhileOneIsWrittenIsQueuedNotLost) {
    TempDir dir;
    const std::string file = dir.file("photo.png"), first = dir.file("first.png");
    GameHarness game(photoPlatform(first));
    ScreenManager::getInstance()->changeScene(SCENE_XINGLI, false);
    game.wait(0.5);
    PrintScreenManager* manager = PrintScreenManager::getInstance();
    const Vec2 centre(270, 480);
    addSquare(MainLayer::getInstance(), centre, 40, 255, 0, 0);
    manager->printScreen();
    manager->savePrintScreen();
    game.platform().setMethod("getSDPictures", file);
    addSquare(MainLayer::getInstance(), centre, 40, 0, 0, 255);
    manager->printScreen();
    manager->sendEmailPrintScreen();
    game.wait(0.5);
    EXPECT_EQ(calls(game, "getSDPictures"), 2);
    EXPECT_EQ(calls(game, "sendEmailPrintScreen"), 2) << "the mode is read when each request runs";
    const struct {
        const std::string& path;
        std::vector<int> rgba;
    } photos[] = {{first, {255, 0, 0, 255}}, {file, {0, 0, 255, 255}}};
    for (const auto& photo : photos) {
        engine::RefPtr<engine::Image> written(engine::Image::create());
        ASSERT_TRUE(written->initWithImageFile(photo.path));
        EXPECT_EQ(pixelAt(written.get(), Vec2(270, 960 - 480)), photo.rgba) << photo.path;
    }
}

TEST(PrintScreen, ThePhotoHoldsTheScreenViewOnly) {
    TempDir dir;
    const std::string file = dir.file("photo.png");
    GameHarness game(photoPlatform(file));
    ScreenManager::getInstance()->changeScene(SCENE_XINGLI, false);
    game.wait(0.5);
    // Only the square below stands for the screen: the screen's own pictures are hidden.
    MainLayer::getInstance()->getUINode()->setVisible(false);
    GameSession& session = game.session();
    const engine::Node* screenNode = addSquare(MainLayer::getInstance(), Vec2(150, 500), 60, 230, 20, 20);
    const engine::Node* barNode = addSquare(ButtonLayer::getInstance(), Vec2(400, 300), 60, 20, 20, 230);
    const engine::Node* coins = engine::Director::getInstance()->getRunningScene()->getChildByName("zhuui_view");
    ASSERT_TRUE(coins && !coins->getChildren().empty());
    // Where each kind of thing shows on screen, in window pixels.
    const struct {
        const char* what;
        Vec2 at;
    } notInPhoto[] = {
        {"bar node", session.windowCentreOf(barNode)},
        {"gear", session.windowCentreOf(ButtonLayer::getInstance()->getSetOnButton())},
        {"coin counter", session.windowCentreOf(coins->getChildren()[0])},
    };
    {
        engine::RefPtr<engine::Image> frame = session.renderFrame();
        for (const auto& spot : notInPhoto) ASSERT_GT(pixelAt(frame.get(), spot.at)[3], 0) << spot.what << " shows on screen";
    }

    openPhotoView(game);
    press(game, "photo");
    game.wait(0.5);  // written when the platform is asked
    engine::RefPtr<engine::Image> photo = engine::Image::create();
    ASSERT_TRUE(photo->initWithImageFile(file));
    ASSERT_EQ(photo->getWidth(), 540);
    ASSERT_EQ(photo->getHeight(), 960);
    EXPECT_EQ(pixelAt(photo.get(), session.windowCentreOf(screenNode)), (std::vector<int>{230, 20, 20, 255}))
        << "the screen's node";
    for (const auto& spot : notInPhoto) EXPECT_EQ(pixelAt(photo.get(), spot.at)[3], 0) << "no " << spot.what;
}

TEST(PrintScreen, ThePictureFillsTheFrameWindowUndistortedAndTheButtonsStayRound) {
    // The two windows have different proportions, 540 / 960 = 0.5625 and 768 / 1024 = 0.75, so a
    // picture fitted to one of them only would fail in the other.
    for (auto [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
        GameHarness::Options options = photoPlatform(std::nullopt);
        options.width = width, options.height = height;
        GameHarness game(options);
        PrintScreenView* view = openPhotoView(game);
        ASSERT_NE(view, nullptr);
        const engine::Node* ui = view->getUINode();
        auto* capture = dynamic_cast<engine::RenderTexture*>(ui->findDescendantByName("print_screen"));
        ASSERT_NE(capture, nullptr);
        EXPECT_EQ(capture->getParent(), ui->findDescendantByName("png"));
        // The capture's picture (centred on the capture) covers exactly the box of "core" on screen.
        const engine::Size picture = capture->getSprite()->getContentSize();
        const engine::Node* core = ui->findDescendantByName("core");
        // The picture is centred on the capture's origin, so its corners lie half a size to each
        // side, while the box of "core" runs from 0 to its full size. Both are turned into world
        // space to be compared.
        const Vec2 p0 = capture->convertToWorldSpace({-picture.width / 2, -picture.height / 2});
        const Vec2 p1 = capture->convertToWorldSpace({picture.width / 2, picture.height / 2});
        const Vec2 c0 = core->convertToWorldSpace({0, 0});
        const Vec2 c1 = core->convertToWorldSpace({core->getContentSize().width, core->getContentSize().height});
        EXPECT_NEAR(p0.x, c0.x, 0.5) << width;
        EXPECT_NEAR(p0.y, c0.y, 0.5) << width;
        EXPECT_NEAR(p1.x, c1.x, 0.5) << width;
        EXPECT_NEAR(p1.y, c1.y, 0.5) << width;
        EXPECT_NEAR((p1.x - p0.x) / (p1.y - p0.y), static_cast<double>(width) / height, 0.01) << "window's proportions";
        for (const char* name : {"close", "email", "photo"}) {
            const engine::Node* button = ui->findDescendantByName(name);
            // The scale on screen is the product of both nodes' scales. If the view is stretched
            // 1.2 times in width only, a button must be 1.2 times narrower to stay round.
            EXPECT_NEAR(ui->getScaleX() * button->getScaleX(), ui->getScaleY() * button->getScaleY(), 1e-4) << name;
        }
    }
}

TEST(PrintScreen, TheOpenViewTakesEveryTouchAndCloseSlidesItOutAndAsksForTheBanner) {
    GameHarness game(photoPlatform(std::nullopt));
    ButtonLayer* bar = ButtonLayer::getInstance();
    // The banner may already have been hidden or shown while the game started, so the counts are
    // compared with their value at this point.
    const int bannerHides = calls(game, "hideBanner");
    ASSERT_NE(openPhotoView(game), nullptr);
    EXPECT_EQ(calls(game, "hideBanner"), bannerHides + 1);
    const int bannerRequests = calls(game, "showBanner");
    game.wait(1);

    // The column is still unfolded: a tap on home or anywhere else would reach the bar.
    ASSERT_TRUE(bar->isUnfolded());
    // Sounds played so far are part of this number; a tap that got through to a button would add
    // its click.
    const std::size_t effects = game.sounds("effect").size();
    tapAt(game, bar->getHomeButton());
    game.tap(300, 600);
    game.wait(1);
    EXPECT_TRUE(bar->isUnfolded());
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_XINGLI);
    EXPECT_EQ(game.sounds("effect").size(), effects) << "no click anywhere";

    PrintScreenView* view = photoView();
    press(game, "close");
    // The count covers the whole run, so the sound comes from the close press and was not played
    // at opening.
    EXPECT_EQ(platformtest::effectTimes(game, "daojuchuxian.mp3").size(), 1u);
    // The slide lasts 30 frames: after 29 the same view is still there, moved to the right, and
    // the banner has not been asked for.
    game.frames(29);  // just short of 0.5 s
    ASSERT_EQ(photoView(), view);
    EXPECT_EQ(calls(game, "showBanner"), bannerRequests);
    EXPECT_GT(view->getPositionX(), 0);
    // Frame 30 does both at once: the view is removed and the banner is requested.
    game.frames(1);
    EXPECT_EQ(photoView(), nullptr);
    EXPECT_EQ(calls(game, "showBanner"), bannerRequests + 1);

    // Touches reach the game again.
    tapAt(game, bar->getHomeButton());
    // The same button was tapped without effect while the view was open; now it switches the
    // screen.
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
}

// In the window the frame never waits on the photo writer: a platform call whose file is still
// being written moves to a later frame, and when it comes the file is whole; two photos queued
// are both asked for, in order.
TEST(PrintScreen, WithoutWaitingThePlatformIsAskedOnlyOnceTheFileIsWhole) {
    TempDir dir;
    const std::string file = dir.file("photo.png");
    GameHarness game(photoPlatform(file));
    ScreenManager::getInstance()->changeScene(SCENE_XINGLI, false);
    game.wait(0.5);
    PrintScreenManager* manager = PrintScreenManager::getInstance();
    manager->setWaitsForWrites(false);
    int asked = 0, askings = 0, whole = 0;  // calls so far; frames with new calls, those with the file whole
    game.observeFrames(
        [&] {
            const int now = calls(game, "savePrintScreen") + calls(game, "sendEmailPrintScreen");
            if (now == asked) return;
            asked = now;
            ++askings;
            EXPECT_TRUE(manager->writesFinished()) << "asked while a write was going";
            engine::RefPtr<engine::Image> written(engine::Image::create());
            if (written->initWithImageFile(file)) ++whole;
        },
        1);
    const Vec2 centre(270, 480);
    addSquare(MainLayer::getInstance(), centre, 40, 255, 0, 0);
    manager->printScreen();
    manager->savePrintScreen();
    addSquare(MainLayer::getInstance(), centre, 40, 0, 0, 255);
    manager->printScreen();
    manager->sendEmailPrintScreen();
    game.frames(kRequestFrames - 1);
    EXPECT_EQ(asked, 0) << "never before 0.3 s";
    // Frames until both are asked for: as many as the writer takes, which the test cannot know.
    for (int frame = 0; frame < 100000 && asked < 2; ++frame) game.frames(1);
    game.observeFrames(nullptr, 1);
    EXPECT_EQ(calls(game, "sendEmailPrintScreen"), 2) << "both asked for; the mode is read when each runs";
    EXPECT_GE(askings, 1);
    EXPECT_EQ(whole, askings) << "every call found the whole file";
    engine::RefPtr<engine::Image> written(engine::Image::create());
    ASSERT_TRUE(written->initWithImageFile(file));
    EXPECT_EQ(pixelAt(written.get(), Vec2(270, 960 - 480)), (std::vector<int>{0, 0, 255, 255}));
}

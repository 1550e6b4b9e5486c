// The dress-up screen, played through the real game: the outfit every visit starts from, the four
// categories and their lists, the list that closes on a touch outside it, and the next button's
// bubble, celebration, photo and way to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dressup/ZhuangBanListIconView.h"
#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "game/dressup/PhotoTestUtil.h"
#include "game/platform/PlatformTestUtil.h"
#include "platform/LanguageManager.h"
#include "platform/PrintScreenView.h"
#include "platform/StepEndView.h"
#include "shell/ButtonLayer.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace {

using engine::Node;
using platformtest::effectTimes;
using platformtest::switchesTo;

// Gives null while another screen is up, so a test can assert that the change of scene really
// happened.
ZhuangBanView* currentDressUp() { return dynamic_cast<ZhuangBanView*>(MainLayer::getInstance()->getUINode()); }

ZhuangBanView* openDressUp(GameHarness& game) {
    ScreenManager::getInstance()->changeScene(SCENE_ZHUANGBAN, false);
    game.wait(0.5);
    return currentDressUp();
}

// The node at "a/b/c" below `root`, following children by name; null when a step is missing.
Node* at(Node* root, const std::string& path) {
    // For "tool/tool1/xiezi" the slashes are found at 4 and 10, giving "tool" and "tool1". The
    // last search finds none and is capped at the size, 16, giving "xiezi"; from then becomes 17
    // and the loop ends. A missing name makes node null, which ends it early.
    Node* node = root;
    for (std::size_t from = 0; node && from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        node = node->getChildByName(path.substr(from, slash - from));
        from = slash + 1;
    }
    return node;
}

Node* element(ZhuangBanView* screen, const std::string& path) { return at(screen->getUINode(), path); }

// Returns a readable text in place of a picture name when the part is missing, so a comparison
// fails with the part's name in the message and the test does not crash.
std::string pictureOf(ZhuangBanView* screen, const std::string& part) {
    auto* sprite = dynamic_cast<engine::Sprite*>(element(screen, "nv/" + part));
    return sprite ? sprite->getFileName() : "(no sprite " + part + ")";
}

// The assertion leaves this helper only, so after a null node the test carries on with a failure
// recorded. The position is taken at the moment of the tap; moving nodes need a wait beforehand.
void tapAt(GameHarness& game, const Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

Node* categoryButton(ZhuangBanView* screen, const char* name) {
    return at(screen->getToolView()->getUINode(), std::string("tool/tool1/") + name);
}

// Taps a category and lets the list slide in and scroll back to its first items.
void openCategory(GameHarness& game, ZhuangBanView* screen, const char* name) {
    tapAt(game, categoryButton(screen, name));
    game.wait(1.1);
}

// Gives null when the number is not in the open list, so the category must be opened first.
ZhuangBanListIconView* item(ZhuangBanView* screen, int num) {
    for (ListIconView* icon : screen->getListView()->getIcons())
        if (icon->getIconNum() == num) return dynamic_cast<ZhuangBanListIconView*>(icon);
    return nullptr;
}

// The next button belongs to the shared button layer, not to the dress-up screen, so it is not
// found through element().
void pressNext(GameHarness& game) { tapAt(game, ButtonLayer::getInstance()->getNextButton()); }

// The panel moves left by 170 units of its own layout, scaled to the window: -170 at a scale of 1,
// -255 at 1.5.
float asideX(ZhuangBanView* screen) { return -170 * screen->getToolView()->getUINode()->getScaleX(); }

// Counts direct children, each match adding 1, so that a celebration started twice shows up as 2.
int stepEndViews(ZhuangBanView* screen) {
    int count = 0;
    for (Node* child : screen->getChildren()) count += dynamic_cast<StepEndView*>(child) != nullptr;
    return count;
}

// The particle systems of a change of clothes on the effect layer.
std::vector<engine::RefPtr<Node>> glitterOnEffectLayer() {
    // The counted references keep the nodes alive after the layer drops them, so a test can still
    // ask whether they have a parent.
    std::vector<engine::RefPtr<Node>> found;
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName().rfind("particle/huanzhuang/", 0) == 0) found.emplace_back(child);
    return found;
}

// One row drives the whole category test: which button to tap, which part should change, and which
// file names and numbers to expect.
struct Category {
    const char* button;
    int style;
    const char* part;      // the part of "nv" it dresses
    const char* picture;   // that part's picture prefix
    const char* icon;      // the list's picture prefix
    int (DataManager::*get)() const;
    int clearNumber;       // what the clear item leaves
};

// The picture prefix does not always follow the button's name: "xiezi" uses files starting with
// "r_xie_". The number left by the clear item equals the one a visit starts with, 0 for "weijin"
// and 1 for the others.
const Category kCategories[] = {
    {"shangyi", 2, "shangyi", "r_2/huanzhuang/ren/r_shangyi_", "r_2/huanzhuang/ui/r_shangyi_",
     &DataManager::getZhuangBanShangYi, 1},
    {"xiayi", 3, "xiayi", "r_2/huanzhuang/ren/r_xiayi_", "r_2/huanzhuang/ui/r_xiayi_", &DataManager::getZhuangBanXiaYi,
     1},
    {"weijin", 4, "weijin", "r_2/huanzhuang/ren/r_weijin_", "r_2/huanzhuang/ui/r_weijin_",
     &DataManager::getZhuangBanWeiJin, 0},
    {"xiezi", 5, "xiezi", "r_2/huanzhuang/ren/r_xie_", "r_2/huanzhuang/ui/r_xie_", &DataManager::getZhuangBanXieZi, 1},
};

TEST(ZhuangBanView, EveryVisitStartsFromTheDefaultOutfitWithTheMakeupChoices) {
    GameHarness game;
    DataManager* data = DataManager::getInstance();
    // Set once, before the loop, and expected to survive both visits, unlike the garments, which
    // are changed again before each one.
    data->setZhuangBanTouFa(3);
    data->setZhuangBanErHuan(2);
    data->setZhuangBanMaoZi(4);
    for (int visit = 1; visit <= 2; ++visit) {
        // What the player wore last time (or what a later screen changed) does not carry over.
        data->setZhuangBanShangYi(6);
        data->setZhuangBanXiaYi(5);
        data->setZhuangBanXieZi(7);
        data->setZhuangBanWeiJin(2);
        ZhuangBanView* screen = openDressUp(game);
        ASSERT_NE(screen, nullptr) << visit;
        EXPECT_EQ(data->getZhuangBanShangYi(), 1) << visit;
        EXPECT_EQ(data->getZhuangBanXiaYi(), 1) << visit;
        EXPECT_EQ(data->getZhuangBanXieZi(), 1) << visit;
        EXPECT_EQ(data->getZhuangBanWeiJin(), 0) << visit;
        EXPECT_EQ(pictureOf(screen, "shangyi"), "r_2/huanzhuang/ren/r_shangyi_1.png");
        EXPECT_EQ(pictureOf(screen, "xiayi"), "r_2/huanzhuang/ren/r_xiayi_1.png");
        EXPECT_EQ(pictureOf(screen, "xiezi"), "r_2/huanzhuang/ren/r_xie_1.png");
        // With nothing chosen this part still has a picture of its own, number 0, so the name is
        // checked and not the visibility.
        EXPECT_EQ(pictureOf(screen, "weijin"), "r_2/huanzhuang/ren/r_weijin_0.png");
        EXPECT_EQ(pictureOf(screen, "toufa"), "r_2/huanzhuang/ren/r_toufaqian_3.png") << "hair from the makeup screen";
        EXPECT_EQ(pictureOf(screen, "erhuan"), "r_2/huanzhuang/ren/r_erzhui_2.png");
        EXPECT_EQ(pictureOf(screen, "maozi"), "r_2/huanzhuang/ren/r_maozi_4.png");
        EXPECT_FALSE(element(screen, "duihua")->isVisible());
        EXPECT_FALSE(element(screen, "paizhao")->isVisible());
        EXPECT_FALSE(screen->getListView()->isVisible());
        EXPECT_FALSE(screen->getNextPressed());
        EXPECT_TRUE(ButtonLayer::getInstance()->getNextButton()->isVisible());
        // Leaves for the map so that the next round opens the screen afresh; the second visit
        // shows that the reset is not limited to the first.
        ScreenManager::getInstance()->changeScene(SCENE_DITU, false);
        game.wait(0.5);
    }
}

TEST(ZhuangBanView, EachCategoryListsTheClearItemAndEightGarmentsThatDressHer) {
    // A new game for each category keeps the garments and glitter of one from reaching the checks
    // of the next.
    for (const Category& c : kCategories) {
        SCOPED_TRACE(c.button);
        GameHarness game;
        ZhuangBanView* screen = openDressUp(game);
        ASSERT_NE(screen, nullptr);
        openCategory(game, screen, c.button);
        EXPECT_FLOAT_EQ(screen->getToolView()->getPositionX(), asideX(screen)) << "the panel steps aside";
        // Read while the wobble is still running after openCategory()'s 1.1 s. A longer wait there
        // could catch the button at rest.
        EXPECT_NE(categoryButton(screen, c.button)->getRotation(), 0) << "the tapped button wobbles";
        ZhuangBanListView* list = screen->getListView();
        ASSERT_TRUE(list->isVisible());
        const std::vector<ListIconView*> icons = list->getIcons();
        // The clear item and eight garments. This stops the test on any other size because the
        // icons are read by index below.
        ASSERT_EQ(icons.size(), 9u);
        EXPECT_EQ(icons[0]->getIconNum(), 0);
        EXPECT_EQ(icons[0]->getFileName(), "clear.png");
        EXPECT_EQ(icons[0]->getIsClickFlag(), 0);
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(icons[n]->getIconNum(), n);
            EXPECT_EQ(icons[n]->getIconStyle(), c.style);
            EXPECT_EQ(icons[n]->getFileName(), c.icon + std::to_string(n) + ".png");
            EXPECT_EQ(icons[n]->getIconName(), std::string("icon_zhuangban_") + c.button);
            EXPECT_EQ(icons[n]->getIsClickFlag(), 2);
        }

        // Counted just before the tap, so that only a sound made by putting the garment on can
        // raise the number.
        const int sparklesBefore = static_cast<int>(effectTimes(game, "huanzhuang").size());
        tapAt(game, item(screen, 3));
        EXPECT_EQ((DataManager::getInstance()->*c.get)(), 3);
        // One side has to be a std::string, since two plain character pointers cannot be joined
        // with a plus.
        EXPECT_EQ(pictureOf(screen, c.part), c.picture + std::string("3.png"));
        EXPECT_GT(static_cast<int>(effectTimes(game, "huanzhuang").size()), sparklesBefore) << "put on with sparkles";
        EXPECT_NE(item(screen, 3)->getChildByName("list_yes"), nullptr) << "the chosen garment stands on its pad";

        // The next pick takes the last one's glitter away at once and brings its own.
        game.wait(0.5);
        const std::vector<engine::RefPtr<Node>> glitter = glitterOnEffectLayer();
        // Without this the loop over the old glitter could run zero times and pass without
        // checking anything.
        ASSERT_FALSE(glitter.empty()) << "still sparkling half a second on";
        tapAt(game, item(screen, 5));
        // Checked right after the tap with no wait, so glitter that merely fades out in its own
        // time would fail here.
        for (const engine::RefPtr<Node>& old : glitter) EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_FALSE(glitterOnEffectLayer().empty()) << "item 5's own";

        tapAt(game, item(screen, 0));
        EXPECT_EQ((DataManager::getInstance()->*c.get)(), c.clearNumber);
        EXPECT_EQ(pictureOf(screen, c.part), c.picture + std::to_string(c.clearNumber) + ".png");
    }
}

TEST(ZhuangBanView, ATouchOutsideTheListClosesItAndStillReachesTheScreen) {
    GameHarness game;
    ZhuangBanView* screen = openDressUp(game);
    ASSERT_NE(screen, nullptr);
    openCategory(game, screen, "shangyi");

    // Another category button: the list closes on the press, the panel answers the release.
    tapAt(game, categoryButton(screen, "xiezi"));
    // Long enough for the old list to leave and the new one to slide in, both of which follow from
    // the single tap.
    game.wait(1.2);
    ZhuangBanListView* list = screen->getListView();
    EXPECT_TRUE(list->isVisible());
    EXPECT_FLOAT_EQ(list->getPositionX(), 0);
    ASSERT_FALSE(list->getIcons().empty());
    // Index 1 is the first garment, as index 0 holds the clear item. Style 5 is the "xiezi" row of
    // the table.
    EXPECT_EQ(list->getIcons()[1]->getIconStyle(), 5) << "the shoes now";
    EXPECT_FLOAT_EQ(screen->getToolView()->getPositionX(), asideX(screen));
    EXPECT_EQ(categoryButton(screen, "shangyi")->getRotation(), 0) << "only the tapped button wobbles";

    // The empty room left of the girl: the list slides out and the panel comes back.
    game.tap(20, 480);
    game.wait(0.7);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FLOAT_EQ(screen->getToolView()->getPositionX(), 0);
    // The number is still the one the visit started with, so the touch that closed the list was
    // not taken as a pick.
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanXieZi(), 1) << "closing chooses nothing";
}

TEST(ZhuangBanView, NextShowsTheBubbleThenTheCelebrationAndTheSecondPressOpensTheMap) {
    GameHarness::Options options;
    options.platform = {{"getLanguage", "2"}};
    GameHarness game(options);
    ZhuangBanView* screen = openDressUp(game);
    ASSERT_NE(screen, nullptr);
    openCategory(game, screen, "weijin");  // an open list goes away with the panel
    ButtonLayer* bar = ButtonLayer::getInstance();
    Node* bubble = element(screen, "duihua");
    Node* camera = element(screen, "paizhao");

    pressNext(game);
    EXPECT_TRUE(screen->getNextPressed());
    EXPECT_FALSE(bar->getNextButton()->isVisible()) << "hidden until the bubble is tapped";
    EXPECT_FALSE(screen->getListView()->isVisible());
    EXPECT_TRUE(bubble->isVisible());
    // The opacity tells the bubble's states apart: 254 while it grows or shrinks and taps are
    // refused, 255 once it is ready. The difference cannot be seen on screen, but the checks below
    // depend on it.
    EXPECT_EQ(bubble->getOpacity(), 254);
    auto* info = dynamic_cast<engine::Label*>(bubble->getChildByName("info"));
    ASSERT_NE(info, nullptr);
    // Compared with the language table first and then with the literal text, so both a wrong key
    // and a wrong language are caught.
    EXPECT_EQ(info->getString(), LanguageManager::getInstance()->getInfo("duihua2_2", "info"));
    EXPECT_EQ(info->getString(), "I love this outfit! Let's take a photo!");

    // While it grows, a tap on it is refused and passes to the screen below.
    game.wait(0.1);
    tapAt(game, bubble);
    game.wait(0.3);
    EXPECT_EQ(bubble->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bubble->getScale(), 1);
    // The early tap must not have been stored up: the bubble is now full size and no celebration
    // has begun.
    EXPECT_EQ(stepEndViews(screen), 0);

    tapAt(game, bubble);
    // Back to 254 at once, which is what makes the second tap below ineffective. Were it accepted,
    // the counts of views and sounds that follow would be 2.
    EXPECT_EQ(bubble->getOpacity(), 254);
    game.wait(0.1);
    tapAt(game, bubble);  // shrinking: refused
    game.wait(0.3);
    EXPECT_EQ(stepEndViews(screen), 1);
    EXPECT_EQ(effectTimes(game, "guankajieshu").size(), 1u);
    EXPECT_TRUE(bar->getNextButton()->isVisible());
    EXPECT_TRUE(camera->isVisible());
    game.wait(1);
    EXPECT_FLOAT_EQ(camera->getScaleX(), 0.65f);
    EXPECT_FALSE(screen->getToolView()->isVisible()) << "the panel flew out and stays out";
    // No switch so far, so the one counted after the second press belongs to that press.
    EXPECT_TRUE(switchesTo(game, SCENE_DITU).empty());

    pressNext(game);  // no photo taken: the map all the same
    ASSERT_EQ(switchesTo(game, SCENE_DITU).size(), 1u);
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_DITU);
}

TEST(ZhuangBanView, TheCameraTakesAPhotoWithoutItself) {
    GameHarness game;
    ZhuangBanView* screen = openDressUp(game);
    ASSERT_NE(screen, nullptr);
    pressNext(game);
    // The bubble must have finished growing, or the tap on it would be refused and the camera
    // would never appear.
    game.wait(0.5);
    tapAt(game, element(screen, "duihua"));
    game.wait(5);  // the celebration's bursts have faded
    Node* camera = element(screen, "paizhao");
    ASSERT_TRUE(camera->isVisible());
    // Taken while the camera is shown. The same window point is then compared in all three
    // pictures.
    const engine::Vec2 spot = game.session().windowCentreOf(camera);
    // Two reference frames are drawn, with and without the button. It has to be visible again
    // before the tap, since the photo is taken by pressing it.
    engine::RefPtr<engine::Image> withCamera = game.session().renderFrame();
    camera->setVisible(false);
    engine::RefPtr<engine::Image> withoutCamera = game.session().renderFrame();
    camera->setVisible(true);

    tapAt(game, camera);
    EXPECT_TRUE(camera->isVisible()) << "back once the photo is taken";
    PrintScreenView* photoView = phototest::photoView();
    ASSERT_NE(photoView, nullptr);
    auto* capture = dynamic_cast<engine::RenderTexture*>(photoView->getUINode()->findDescendantByName("print_screen"));
    ASSERT_NE(capture, nullptr);
    engine::RefPtr<engine::Image> photo = capture->newImage();
    // Both limits are needed: at most 8 from the frame without the button, at least 60 from the
    // one with it. A point outside a picture counts as 255, which would satisfy the second check
    // but fails this one.
    EXPECT_LE(phototest::pixelDistance(photo.get(), withoutCamera.get(), spot), 8) << "the room where the button is";
    EXPECT_GE(phototest::pixelDistance(photo.get(), withCamera.get(), spot), 60) << "not the button";
}

}  // namespace

// The travel dress-up screen, played through the real game: the travel outfit every visit starts
// from, lists of the bought items only (hair always), the clear items, the coat that cuts the top,
// the not-bought notice in each language, the panel stepping right, and the shop shortcut.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "dressup/LvXingZhuangBanListIconView.h"
#include "dressup/LvXingZhuangBanListView.h"
#include "dressup/LvXingZhuangBanToolView.h"
#include "dressup/LvXingZhuangBanView.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/platform/PlatformTestUtil.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/EffectLayer.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

namespace {

using engine::Node;
using engine::Vec2;

// Settings of a player who bought coats 2 and 5, dress 3, top 4 and bottom 6 (and no glasses).
std::string boughtSettings() {
    // Each key becomes one entry such as "goumaiwaitao_2_open" with a bool value of true. The
    // comma goes in front of an entry, and only when something is already there, so the first
    // entry gets none and the JSON stays valid.
    std::string values;
    for (const char* key : {"waitao_2", "waitao_5", "lianyiqun_3", "shangyi_4", "xiayi_6"})
        values += std::string(values.empty() ? "" : ",") + "\"goumai" + key + "_open\": {\"type\": \"bool\", \"value\": true}";
    return "{\"format\": \"mv-settings\", \"version\": 1, \"values\": {" + values + "}}";
}

// With no language the platform answers are left as the harness sets them. A language such as "2"
// becomes the answer to "getLanguage", and it has to be in the options before the game is built
// from them.
GameHarness::Options withPurchases(const char* language = nullptr) {
    GameHarness::Options options;
    options.settingsJson = boughtSettings();
    if (language) options.platform = {{"getLanguage", language}};
    return options;
}

// The cast gives null when another screen, or none, is up, which is why the tests assert the
// result before they use it.
LvXingZhuangBanView* screen() { return dynamic_cast<LvXingZhuangBanView*>(MainLayer::getInstance()->getUINode()); }

// Goes through the home screen first and then changes scene directly, so no test depends on the
// buttons that lead here. The half second lets the new screen settle before its nodes are measured
// or tapped.
LvXingZhuangBanView* openTravelDressUp(GameHarness& game) {
    platformtest::reachHome(game);
    ScreenManager::getInstance()->changeScene(SCENE_LVXINGZHUANGBAN, false);
    game.wait(0.5);
    return screen();
}

// A null node is recorded as a fatal failure, but the assertion returns from this helper only and
// the calling test goes on. The centre is worked out at the moment of the call, so a node that is
// still sliding must be given time to stop first.
void tapAt(GameHarness& game, const Node* node) {
    ASSERT_NE(node, nullptr);
    const Vec2 at = game.session().windowCentreOf(node);
    game.tap(at.x, at.y);
}

// Gives null both when the "tool1" group is missing and when the group has no button of that name,
// and tapAt reports either.
Node* button(LvXingZhuangBanView* view, const char* name) {
    Node* group = view->getToolView()->getToolNode()->getChildByName("tool1");
    return group ? group->getChildByName(name) : nullptr;
}

// Taps a category and lets the list slide in.
void openCategory(GameHarness& game, LvXingZhuangBanView* view, const char* name) {
    tapAt(game, button(view, name));
    game.wait(1.1);
}

// Keeps the order of the list, so comparing the result with a vector checks the order as well as
// the contents.
std::vector<int> listed(LvXingZhuangBanView* view) {
    std::vector<int> numbers;
    for (ListIconView* icon : view->getListView()->getIcons()) numbers.push_back(icon->getIconNum());
    return numbers;
}

// Gives null for a number that is not listed. Some tests use the result directly, so they ask only
// for the clear item 0, hair, or numbers that boughtSettings() grants.
ListIconView* item(LvXingZhuangBanView* view, int num) {
    for (ListIconView* icon : view->getListView()->getIcons())
        if (icon->getIconNum() == num) return icon;
    return nullptr;
}

engine::Sprite* part(LvXingZhuangBanView* view, const char* name) {
    return dynamic_cast<engine::Sprite*>(view->getUINode()->getChildByName("nv")->getChildByName(name));
}

// The notice is the screen's child that holds "Text_1".
Node* notice(LvXingZhuangBanView* view) {
    for (Node* child : view->getChildren())
        if (child->findDescendantByName("Text_1")) return child;
    return nullptr;
}

// The outfit is filled with values that differ from the starting ones before the screen opens: 4
// for the hair, 5 for the rest. A field that still holds 5 afterwards was missed by the reset, and
// hair that is no longer 4 was wrongly reset.
TEST(LvXingZhuangBanView, EveryVisitStartsFromTheTravelOutfitButKeepsTheTravelHair) {
    GameHarness game(withPurchases());
    DataManager* data = DataManager::getInstance();
    data->setZhuangBanTouFa_LvXing(4);
    // The setters share one signature, so a list of member pointers can set all ten fields. A new
    // clothing field needs its setter here and its getter in the checks below, or its reset goes
    // untested.
    for (auto set : {&DataManager::setZhuangBanErHuan_LvXing, &DataManager::setZhuangBanXiangLian_LvXing,
                     &DataManager::setZhuangBanShouZhuo_LvXing, &DataManager::setZhuangBanShangYi_LvXing,
                     &DataManager::setZhuangBanXiaYi_LvXing, &DataManager::setZhuangBanLianYiQun_LvXing,
                     &DataManager::setZhuangBanWaiTao_LvXing, &DataManager::setZhuangBanTouShi_LvXing,
                     &DataManager::setZhuangBanYanJing_LvXing, &DataManager::setZhuangBanXieZi_LvXing})
        (data->*set)(5);
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(data->getZhuangBanTouFa_LvXing(), 4);
    EXPECT_EQ(data->getZhuangBanShangYi_LvXing(), 1);
    EXPECT_EQ(data->getZhuangBanXiaYi_LvXing(), 1);
    EXPECT_EQ(data->getZhuangBanXieZi_LvXing(), 1);
    // These parts start at 0, nothing worn, while top, bottom and shoes start at number 1.
    for (auto get : {&DataManager::getZhuangBanErHuan_LvXing, &DataManager::getZhuangBanXiangLian_LvXing,
                     &DataManager::getZhuangBanShouZhuo_LvXing, &DataManager::getZhuangBanLianYiQun_LvXing,
                     &DataManager::getZhuangBanWaiTao_LvXing, &DataManager::getZhuangBanTouShi_LvXing,
                     &DataManager::getZhuangBanYanJing_LvXing})
        EXPECT_EQ((data->*get)(), 0);
    EXPECT_EQ(part(view, "toufa")->getFileName(), "r_5/huanzhuang/ren/r_toufaqian_4.png");
    EXPECT_EQ(part(view, "xiezi")->getFileName(), "r_5/huanzhuang/ren/r_xie_1.png");
    EXPECT_FALSE(part(view, "waitao")->isVisible());
    EXPECT_FALSE(view->getListView()->isVisible());
}

TEST(LvXingZhuangBanView, ShopButtonSitsNearTheWindowCornerPulsesAndOpensTheQuickShop) {
    // A tablet window: the fitted foreground is centred, so its own origin is not the corner.
    GameHarness::Options tablet = withPurchases();
    tablet.width = 1200;
    tablet.height = 1600;
    GameHarness game(tablet);
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    Node* ui = view->getUINode();
    Node* shop = ui->getChildByName("shangdian");
    ASSERT_NE(shop, nullptr);
    // The button's position is given in the space of the fitted foreground, so it is converted to
    // the window before it is compared. The expected distances are scaled but carry no centring
    // offset: at a scale of 1.5 the button would stand at 98.25 across and 181.5 up.
    const Vec2 corner = ui->convertToWorldSpace(shop->getPosition());
    EXPECT_NEAR(corner.x, 65.5f * ui->getScaleX(), 0.01);
    EXPECT_NEAR(corner.y, 121.0f * ui->getScaleY(), 0.01);
    EXPECT_GT(shop->getNumberOfRunningActions(), 0u) << "it pulses";

    // Checked before the tap too, so that the true value afterwards can only come from the button.
    EXPECT_FALSE(DataManager::getInstance()->getIsKuaiJieGouWu());
    const int clicks = game.soundCount("effect");
    tapAt(game, shop);
    EXPECT_TRUE(DataManager::getInstance()->getIsKuaiJieGouWu());
    EXPECT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_GOUWU);
    EXPECT_GT(game.soundCount("effect"), clicks);
}

TEST(LvXingZhuangBanView, ListsShowTheClearItemAndOnlyTheBoughtItemsInOrderHairAlwaysAll) {
    GameHarness game(withPurchases());
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    // Read before any list is open, because opening one moves the panel and the step is measured
    // from its resting place.
    const float x0 = view->getToolView()->getPositionX();
    openCategory(game, view, "waitao");
    EXPECT_FLOAT_EQ(view->getToolView()->getPositionX(), x0 + 170 * view->getToolView()->getUINode()->getScaleX())
        << "the panel steps right, under the list";
    // 0 is the clear item, and 2 and 5 are the coats granted by boughtSettings(). The gaps show
    // that unbought coats are left out, not drawn as locked.
    EXPECT_EQ(listed(view), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(item(view, 0)->getFileName(), "clear.png");
    EXPECT_EQ(item(view, 2)->getFileName(), "r_5/huanzhuang/ui/r_waitao_2.png");
    EXPECT_EQ(item(view, 5)->getFileName(), "r_5/huanzhuang/ui/r_waitao_5.png");
    EXPECT_STREQ(item(view, 5)->getTypeName(), "LvXingZhuangBanListIconView");
    EXPECT_EQ(item(view, 2)->getIconName(), "") << "bought items carry no lock";
    EXPECT_EQ(item(view, 2)->getIconStyle(), LVXING_WAITAO);

    openCategory(game, view, "toufa");
    // No hair is among the purchases, yet all eight styles follow the clear item.
    EXPECT_EQ(listed(view), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(item(view, n)->getIconName(), "icon_huazhuang_lvxing_toufa");
        // Hair icons come from the "huazhuang" folder, one letter away from the "huanzhuang"
        // folder that holds the coat icons.
        EXPECT_EQ(item(view, n)->getFileName(), "r_5/huazhuang/ui/r_toufa_" + std::to_string(n) + ".png");
    }
}

TEST(LvXingZhuangBanView, ItemsDressHerAndEachClearItemSetsItsCategorysRule) {
    GameHarness game(withPurchases());
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    DataManager* data = DataManager::getInstance();
    // Each row gives the item to tap and the number expected after tapping the clear item.
    // Clearing does not always mean 0: the coat goes to 0, but the dress goes to 1 although a
    // visit starts with it at 0. Hair 3 needs no purchase.
    const struct {
        const char* category;
        int bought;
        int (DataManager::*get)() const;
        int cleared;
    } cases[] = {
        {"lianyiqun", 3, &DataManager::getZhuangBanLianYiQun_LvXing, 1},
        {"shangyi", 4, &DataManager::getZhuangBanShangYi_LvXing, 1},
        {"xiayi", 6, &DataManager::getZhuangBanXiaYi_LvXing, 1},
        {"waitao", 5, &DataManager::getZhuangBanWaiTao_LvXing, 0},
        {"toufa", 3, &DataManager::getZhuangBanTouFa_LvXing, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        // The open list covers the panel: a touch beside the girl closes it and brings the panel back.
        if (view->getListView()->isVisible()) {
            game.tap(20, 400);
            game.wait(0.6);
        }
        openCategory(game, view, c.category);
        tapAt(game, item(view, c.bought));
        EXPECT_EQ((data->*c.get)(), c.bought);
        // Comparing the member pointer picks out the dress row, the one row whose picture is
        // checked as well as its number.
        if (c.get == &DataManager::getZhuangBanLianYiQun_LvXing) {
            EXPECT_TRUE(part(view, "lianyiqun")->isVisible());
            EXPECT_EQ(part(view, "lianyiqun")->getFileName(), "r_5/huanzhuang/ren/r_qunziqian_3.png");
        }
        // Tapped without opening the category again, so this also relies on the list staying open
        // after a choice.
        tapAt(game, item(view, 0));
        EXPECT_EQ((data->*c.get)(), c.cleared);
    }
}

TEST(LvXingZhuangBanView, CoatTwoCutsTheTopToItsBand) {
    GameHarness game(withPurchases());
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    // The sleeve pixel is found in the picture file itself, so the test does not depend on fixed
    // coordinates. This works because every visit starts in top 1, the same picture.
    engine::Image* whole = engine::Image::create();
    ASSERT_TRUE(whole->initWithImageFile("r_5/huanzhuang/ren/r_syqian_1.png"));
    // The first column left of coat 2's band where top 1 is opaque.
    int column = -1, row = -1;
    // Scans row by row and reads the fourth byte of each pixel, its alpha. In a picture 200 wide,
    // the pixel at x 10, y 2 has its alpha at (2 * 200 + 10) * 4 + 3 = 1643. The break leaves the
    // inner loop only; the test on column then ends the outer one.
    for (int y = 0; y < whole->getHeight() && column < 0; ++y)
        for (int x = 0; x < 58; ++x)
            if (whole->getData()[(y * whole->getWidth() + x) * 4 + 3] == 255) {
                column = x;
                row = y;
                break;
            }
    // Still -1 when nothing was found, which would make the index below point outside the picture,
    // so the test must stop here.
    ASSERT_GE(column, 0) << "top 1 reaches left of the band";
    // Asks the sprite for its texture on every call, so the same lambda sees the whole top before
    // the coat is put on and the cut one after it.
    auto alphaShown = [&] {
        engine::Image* shown = part(view, "shangyi")->getTexture()->newImage();
        return shown->getData()[(row * shown->getWidth() + column) * 4 + 3];
    };
    // Shows that the pixel is opaque on screen before the coat, so the 0 at the end is the coat's
    // doing.
    EXPECT_EQ(alphaShown(), 255);

    openCategory(game, view, "waitao");
    tapAt(game, item(view, 2));
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanWaiTao_LvXing(), 2);
    EXPECT_TRUE(part(view, "waitao")->isVisible());
    EXPECT_EQ(alphaShown(), 0) << "the sleeve under the coat is cut away";
}

TEST(LvXingZhuangBanView, CategoryWithNothingBoughtSlidesInEmptyAndTheNoticeRisesAndGoes) {
    const struct {
        const char* language;
        bool english;
    } languages[] = {{"1", false}, {"2", true}, {"9", true}};
    // The language is part of the options a game is built from, so each round needs a game of its
    // own. "9" stands for a code other than the two with a known text and is expected to show
    // English.
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        GameHarness game(withPurchases(l.language));
        LvXingZhuangBanView* view = openTravelDressUp(game);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(notice(view), nullptr);
        // Tapped directly and not through openCategory(), whose 1.1 s wait would use up most of
        // the notice's 1.5 s.
        tapAt(game, button(view, "yanjing"));
        EXPECT_TRUE(view->getListView()->isVisible());
        EXPECT_TRUE(view->getListView()->getIcons().empty());
        Node* card = notice(view);
        ASSERT_NE(card, nullptr);
        auto* text = dynamic_cast<engine::Label*>(card->findDescendantByName("Text_1"));
        ASSERT_NE(text, nullptr);
        if (l.english) EXPECT_EQ(text->getString(), "Unpurchased. Please go to the store to buy it. ");
        else EXPECT_EQ(text->getString(), "还没有买哦，请去商店购买吧！") << "the scene file's own text";
        const float y0 = card->getPositionY();
        // Holds the card past its removal from the screen, so that its parent and position can
        // still be read. The release at the end of the round balances it.
        card->retain();
        game.wait(1.45);
        // After 1.45 s of the 1.5 s rise the card should be 300 * 1.45 / 1.5 = 290 higher. The
        // margin of 6 allows for whole frames.
        EXPECT_NEAR(card->getPositionY() - y0, 300 * 1.45 / 1.5, 6);
        EXPECT_LT(card->getOpacity(), 20);
        EXPECT_EQ(card->getParent(), view);
        // Brings the total to 1.55 s, just past the end of the rise, so the pair of checks pins
        // the removal between 1.45 and 1.55 s.
        game.wait(0.1);
        EXPECT_EQ(card->getParent(), nullptr) << "removed after 1.5 s";
        EXPECT_NEAR(card->getPositionY() - y0, 300, 0.01);
        card->release();
    }
}

// The notice is missed easily; the empty list leaves a state that lasts: the shop bag pulses big
// in a glowing ring until the player touches the screen again, and that touch still does its job.
TEST(LvXingZhuangBanView, AnEmptyListLeavesTheShopBagMarkedUntilTheNextTouch) {
    GameHarness game(withPurchases("2"));
    LvXingZhuangBanView* view = openTravelDressUp(game);
    ASSERT_NE(view, nullptr);
    Node* shop = view->getUINode()->getChildByName("shangdian");
    // Steps one frame at a time and keeps the largest scale seen, because a single reading could
    // fall in the low part of a pulse. A call with 1.0 looks at 60 frames.
    auto biggest = [&](double seconds) {
        float most = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            game.frames(1);
            most = std::max(most, shop->getScaleX());
        }
        return most;
    };
    // Looks the ring up by name each time, so it gives null once the ring has been taken off the
    // effect layer.
    auto ring = [] { return EffectLayer::getInstance()->getChildByName("tishiquan_head"); };
    EXPECT_LE(biggest(1.0), 1.101f) << "the usual pulse";
    EXPECT_EQ(ring(), nullptr);

    tapAt(game, button(view, "yanjing"));
    // Twice the notice's life, so whatever still shows belongs to the lasting state and not to the
    // notice.
    game.wait(3);
    EXPECT_EQ(notice(view), nullptr) << "the notice has gone";
    // The limit lies well above the usual peak of about 1.1, so an ordinary pulse cannot pass for
    // the marked one.
    EXPECT_GT(biggest(0.7), 1.25f) << "the bag still calls";
    EXPECT_NE(ring(), nullptr);

    // A touch beside the list closes it as always, and ends the state.
    game.tap(60, 480);
    game.wait(0.6);
    EXPECT_FALSE(view->getListView()->isVisible());
    EXPECT_EQ(ring(), nullptr);
    EXPECT_LE(biggest(1.0), 1.101f);

    // A category with things in it shows no such state.
    openCategory(game, view, "waitao");
    EXPECT_EQ(ring(), nullptr);
}

}  // namespace

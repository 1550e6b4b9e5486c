// The makeup screen's item list, played through the real game: the icons of every kind, the kind
// shown now asked for again, hiding, and what a tap on a colour, an item or a clear icon does.
#include <gtest/gtest.h>

#include <string>

#include "MakeupTestUtil.h"
#include "makeup/HuaZhuangListIconView.h"
#include "state/DataManager.h"

namespace {

using namespace makeuptest;
using engine::Node;
using engine::Sprite;

// A null node and a node that is not a sprite both give an empty name, so a missing part fails the
// comparison instead of crashing.
std::string fileOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite ? sprite->getFileName() : "";
}

// Starts every test on the makeup screen with its panel open. The view and the list are plain
// pointers into the running game, which is a member too and therefore lives until the test is
// over.
class MakeupList : public ::testing::Test {
protected:
    void SetUp() override {
        view = reachScreen(game);
        // A fatal failure during SetUp makes the test framework skip the test body, so the tests
        // can use the view without checking it again.
        ASSERT_NE(view, nullptr);
        openPanel(game, view);
        list = view->getListView();
    }

    // Shows a kind and waits until it has slid in and scrolled to its first icons.
    void show(int kind) {
        // Asks the view for the list directly, without going through a tool on the panel, so these
        // tests depend only on the kind's number.
        view->addList(kind);
        game.wait(0.6);
    }

    void tapIcon(int number) {
        for (ListIconView* icon : list->getIcons())
            if (icon->getIconNum() == number) return tapAt(game, icon);
        // Reached only when no icon matched, because the loop returns after its first tap. The
        // failure is not fatal: the test goes on and its later checks fail as well.
        ADD_FAILURE() << "no icon " << number;
    }

    GameHarness game;
    HuaZhuangView* view = nullptr;
    HuaZhuangListView* list = nullptr;
};

TEST_F(MakeupList, EveryKindListsTheClearIconThenItsNumberedIcons) {
    const struct {
        // The count leaves out the clear icon, so kind 2 with a count of 12 must list 13 icons.
        int kind, count;
        const char* prefix;
        const char* lock;
    } kinds[] = {
        {2, 12, "r_2/huazhuang/ui/r_meitong_", "icon_huazhuang_yanjing"},
        {3, 12, "r_2/huazhuang/ui/r_yanying_", "icon_huazhuang_yanying"},
        {4, 12, "r_2/huazhuang/ui/r_yanxian_", "icon_huazhuang_yanxian"},
        {5, 6, "r_2/huazhuang/ui/r_jiemao_", "icon_huazhuang_jiemao"},
        {6, 6, "r_2/huazhuang/ui/r_meimao_", "icon_huazhuang_meimao"},
        {7, 12, "r_2/huazhuang/ui/r_saihong_", "icon_huazhuang_saihong"},
        {8, 12, "r_2/huazhuang/ui/r_kouhong_", "icon_huazhuang_kouhong"},
        {9, 8, "r_2/huazhuang/ui/r_toufa__", "icon_zhuangban_toufa"},
        {10, 8, "r_2/huazhuang/ui/r_erzhui_", "icon_zhuangban_erhuan"},
        {11, 8, "r_2/huazhuang/ui/r_maozi_", "icon_zhuangban_maozi"},
    };
    // The kinds follow one another in the same game, so each list must also replace the icons of
    // the kind before it.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        show(kind.kind);
        EXPECT_TRUE(list->isVisible());
        const std::vector<ListIconView*> icons = list->getIcons();
        // Fatal on purpose, as the loop below indexes up to the count. With the clear icon at 0, a
        // numbered icon's index equals its number.
        ASSERT_EQ(int(icons.size()), kind.count + 1);
        EXPECT_EQ(icons[0]->getIconNum(), 0);
        EXPECT_EQ(icons[0]->getFileName(), "clear.png");
        EXPECT_EQ(icons[0]->getIconName(), "");
        EXPECT_EQ(icons[0]->getIsClickFlag(), 0);
        for (int k = 1; k <= kind.count; ++k) {
            EXPECT_EQ(icons[k]->getIconNum(), k);
            EXPECT_EQ(icons[k]->getIconStyle(), kind.kind);
            EXPECT_EQ(icons[k]->getFileName(), kind.prefix + std::to_string(k) + ".png");
            EXPECT_EQ(icons[k]->getIconName(), kind.lock);
            EXPECT_EQ(icons[k]->getIsClickFlag(), 2);
        }
    }
}

TEST_F(MakeupList, TheKindShownIsNotRebuiltAndKindOneHides) {
    show(HUAZHUANG_LIST_KOUHONG);
    // A copy of the icon pointers. Comparing it later compares addresses, so a list rebuilt with
    // equal-looking new icons would not pass as the same one.
    const std::vector<ListIconView*> icons = list->getIcons();
    show(HUAZHUANG_LIST_KOUHONG);
    EXPECT_EQ(list->getIcons(), icons);
    show(HUAZHUANG_LIST_NONE);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->getCurrentKind(), HUAZHUANG_LIST_NONE);
    // Hiding a list that is already hidden must leave it hidden, not toggle it.
    show(HUAZHUANG_LIST_NONE);
    EXPECT_FALSE(list->isVisible());
    show(12);  // no such kind: hidden as well
    EXPECT_FALSE(list->isVisible());
}

TEST_F(MakeupList, PickedKindsDressTheGirlAtOnceAndTheirClearIconsGiveStyleOneOrNothing) {
    const struct {
        int kind, icon;
        const char* part;   // under "nv" ("face/..." for the lenses)
        const char* worn;   // its picture after the icon
        const char* clear;  // after the clear icon
        int (DataManager::*field)() const;
        // What the clear icon stores, matching the number in the picture beside it: kinds 2 and 9
        // go back to 1, kinds 10 and 11 to 0.
        int cleared;
    } taps[] = {  // odd items: the even ones are locked behind a rewarded video
        {2, 5, "face/yanjing", "r_2/huazhuang/ren/r_meitong_5.png", "r_2/huazhuang/ren/r_meitong_1.png",
         &DataManager::getHuaZhuangYanJing, 1},
        {9, 3, "toufa", "r_2/huazhuang/ren/r_toufaqian_3.png", "r_2/huazhuang/ren/r_toufaqian_1.png",
         &DataManager::getZhuangBanTouFa, 1},
        {10, 3, "erhuan", "r_2/huazhuang/ren/r_erzhui_3.png", "r_2/huazhuang/ren/r_erzhui_0.png",
         &DataManager::getZhuangBanErHuan, 0},
        {11, 5, "maozi", "r_2/huazhuang/ren/r_maozi_5.png", "r_2/huazhuang/ren/r_maozi_0.png",
         &DataManager::getZhuangBanMaoZi, 0},
    };
    Node* girl = view->getUINode()->getChildByName("nv");
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.kind);
        show(tap.kind);
        const std::string path = tap.part;
        // rfind() with position 0 tests whether the path begins with "face/". For "face/yanjing"
        // the five characters are cut off and "yanjing" is looked up inside the face; "toufa" is
        // looked up directly on the girl.
        Node* part = path.rfind("face/", 0) == 0 ? girl->getChildByName("face")->getChildByName(path.substr(5))
                                                 : girl->getChildByName(path);
        tapIcon(tap.icon);
        // No wait after the tap: the stored number and the picture must both have changed by the
        // time it returns.
        EXPECT_EQ((DataManager::getInstance()->*tap.field)(), tap.icon);
        EXPECT_EQ(fileOf(part), tap.worn);
        tapIcon(0);
        EXPECT_EQ((DataManager::getInstance()->*tap.field)(), tap.cleared);
        EXPECT_EQ(fileOf(part), tap.clear);
    }
}

TEST_F(MakeupList, ColourIconsChooseTheNextStrokeAndClearIconsEraseTheirPartAndChooseColourOne) {
    const struct {
        int kind;
        const char* part;
        // The picture the part shows while it is unpainted, and also the key under which its paint
        // is checked and erased. The colours come from other files: the source prefix for "meimao"
        // with colour 3 gives r_meimao1_3.png.
        const char* canvas;
        const char* sourcePrefix;
        int (DataManager::*field)() const;
    } kinds[] = {
        {3, "yanying", "r_2/huazhuang/ren/r_yanying_0.png", "r_2/huazhuang/ren/r_yanying_",
         &DataManager::getHuaZhuangYanYing},
        {4, "yanxian", "r_2/huazhuang/ren/r_yanxiancs.png", "r_2/huazhuang/ren/r_yanxian_",
         &DataManager::getHuaZhuangYanXian},
        {5, "jiemao", "r_2/huazhuang/ren/r_jiemao_0.png", "r_2/huazhuang/ren/r_jiemao_",
         &DataManager::getHuaZhuangJieMao},
        {6, "meimao", "r_2/huazhuang/ren/r_meimaocs.png", "r_2/huazhuang/ren/r_meimao1_",
         &DataManager::getHuaZhuangMeiMao},
        {7, "saihong", "r_2/huazhuang/ren/r_saihong_0.png", "r_2/huazhuang/ren/r_saihong_",
         &DataManager::getHuaZhuangSaiHong},
        {8, "kouhong", "r_2/huazhuang/ren/r_kouhongcs.png", "r_2/huazhuang/ren/r_kouhong_",
         &DataManager::getHuaZhuangKouHong},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        show(kind.kind);
        tapIcon(3);  // the even colours are locked behind a rewarded video
        EXPECT_EQ((DataManager::getInstance()->*kind.field)(), 3);
        // Paint the whole part in colour 3 (as strokes would), then clear it.
        auto* part = dynamic_cast<Sprite*>(facePart(view, kind.part));
        ASSERT_NE(part, nullptr);
        const engine::Size size = part->getContentSize();
        DrawManager* paint = DrawManager::getInstance();
        const std::string colour = kind.sourcePrefix + std::string("3.png");
        // The stroke begins at the part's left edge at half height, the same point as step 0 of
        // the loop. The points are worked out in the part's own space and converted with world().
        paint->onDrawBegan(world(part, engine::Vec2(0, size.height / 2)));
        // Four stamps at 0, 1/3, 2/3 and the full width; on a part 300 wide they fall at 0, 100,
        // 200 and 300.
        for (int step = 0; step <= 3; ++step)
            paint->drawImage(part, world(part, engine::Vec2(size.width * step / 3, size.height / 2)), kind.canvas,
                             colour, DRAWTYPE_COPY, 50, true);
        // Proves that there is paint to remove. Without it the check after the clear icon would
        // pass even if clearing did nothing.
        ASSERT_FALSE(unpainted(kind.canvas));
        tapIcon(0);
        EXPECT_TRUE(unpainted(kind.canvas));
        // The chosen colour and the paint on the face are separate: clearing empties the canvas,
        // yet leaves colour 1 ready for the next stroke.
        EXPECT_EQ((DataManager::getInstance()->*kind.field)(), 1) << "there is no empty colour";
        EXPECT_EQ(part->getFileName(), kind.canvas) << "the part shows its unpainted canvas at once";
    }
}

}  // namespace

// The travel makeup screen, played through the real game: what every entry resets, the panel
// without earrings and hat, the travel hair list, the lipstick's own tip point, and the two makeup
// screens keeping their colours, canvases and faces apart.
#include <gtest/gtest.h>

#include <string>

#include "MakeupTestUtil.h"
#include "makeup/LvXingHuaZhuangListIconView.h"
#include "makeup/LvXingHuaZhuangListView.h"
#include "makeup/LvXingHuaZhuangToolView.h"
#include "makeup/LvXingHuaZhuangView.h"
#include "engine/text/Label.h"
#include "platform/LanguageManager.h"
#include "state/DataManager.h"

namespace {

using namespace makeuptest;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr const char* kLipsCanvas = "r_5/huazhuang/ren/r_kouhongcs.png";
constexpr const char* kBlushCanvas = "r_5/huazhuang/ren/r_saihong_0.png";
constexpr const char* kFirstLipsCanvas = "r_2/huazhuang/ren/r_kouhongcs.png";

std::string fileOf(Node* node) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    return sprite ? sprite->getFileName() : "";
}

LvXingHuaZhuangView* travelScreen() {
    return dynamic_cast<LvXingHuaZhuangView*>(MainLayer::getInstance()->getUINode());
}

LvXingHuaZhuangView* reachTravel(GameHarness& game) {
    ScreenManager::getInstance()->changeScene(SCENE_LVXINGHUAZHUANG, true);
    for (int frame = 0; frame < 3 * 60 && !travelScreen(); ++frame) game.frames(1);
    return travelScreen();
}

class TravelMakeup : public ::testing::Test {
protected:
    void SetUp() override {
        platformtest::reachHome(game);
        view = reachTravel(game);
        ASSERT_NE(view, nullptr);
        openPanel(game, view);
        list = view->getListView();
    }

    void tapIcon(int number) {
        for (ListIconView* icon : list->getIcons())
            if (icon->getIconNum() == number) return tapAt(game, icon);
        ADD_FAILURE() << "no icon " << number;
    }

    // A pixel in the lower half of a face part where the unpainted canvas and a colour's source
    // differ and the source is opaque.
    Vec2 paintablePixel(const std::string& canvasFile, const std::string& sourceFile) {
        const engine::Image* a = source(canvasFile);
        const engine::Image* b = source(sourceFile);
        for (int y = 1; y < a->getHeight() / 2; ++y)
            for (int x = a->getWidth() / 3; x < a->getWidth(); ++x) {
                const uint32_t pa = pixel(a, x, y), pb = pixel(b, x, y);
                if ((pb >> 24) > 200 && pa != pb) return Vec2(x + 0.5f, y + 0.5f);
            }
        ADD_FAILURE() << "nothing to paint between " << canvasFile << " and " << sourceFile;
        return Vec2();
    }

    // Lifts a paint tool, waits for its copy to hang upright, and carries it round the face (right
    // along the table, up the right edge, left above the face) and then straight down, so that
    // the copy's point (kx, ky) comes to `target` of the face part from above; then lets go.
    void paintAt(int page, const char* toolName, const char* part, Vec2 target, float kx, float ky) {
        showPage(game, view, page);
        Vec2 finger = pullUp(game, tool(view, page, toolName));
        game.wait(0.6);
        ASSERT_NE(dragCopy(), nullptr);
        const Vec2 to = fingerFor(game, dragCopy(), world(facePart(view, part), target), kx, ky);
        const float edge = game.session().width() - 10.0f, above = to.y - 200;
        for (const Vec2 next : {Vec2(edge, finger.y), Vec2(edge, above), Vec2(to.x, above), to}) {
            for (int i = 1; i <= 10; ++i) {
                game.frames(1);
                game.move(finger.x + (next.x - finger.x) * i / 10, finger.y + (next.y - finger.y) * i / 10);
            }
            finger = next;
        }
        game.frames(2);
        game.up(to.x, to.y);
        game.wait(0.4);
    }

    GameHarness game;
    HuaZhuangView* view = nullptr;
    HuaZhuangListView* list = nullptr;
};

TEST(LvXingHuaZhuangView, EveryEntryPutsTravelHairOneOnAndKeepsTheColoursAndTheFirstScreensChoices) {
    GameHarness::Options english;
    english.platform = {{"getLanguage", "2"}};
    GameHarness game(english);
    platformtest::reachHome(game);
    DataManager* data = DataManager::getInstance();
    data->setZhuangBanTouFa_LvXing(6);
    data->setHuaZhuangKouHong_LvXing(4);
    data->setHuaZhuangYanJing_LvXing(3);
    data->setZhuangBanTouFa(5);
    data->setZhuangBanErHuan(2);
    LvXingHuaZhuangView* view = reachTravel(game);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->getToolView()->getTypeName(), "LvXingHuaZhuangToolView");
    EXPECT_STREQ(view->getListView()->getTypeName(), "LvXingHuaZhuangListView");

    EXPECT_EQ(data->getZhuangBanTouFa_LvXing(), 1);
    EXPECT_EQ(fileOf(view->getUINode()->getChildByName("nv")->getChildByName("toufa")), "r_5/huazhuang/ren/r_tfq_1.png");
    EXPECT_EQ(data->getHuaZhuangKouHong_LvXing(), 4);
    EXPECT_EQ(data->getHuaZhuangYanJing_LvXing(), 3);
    EXPECT_EQ(data->getZhuangBanTouFa(), 5);
    EXPECT_EQ(data->getZhuangBanErHuan(), 2);

    // The travel bubble tells its own task.
    game.wait(1.9);
    auto* info = dynamic_cast<engine::Label*>(bubble(view)->getChildByName("info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getString(), LanguageManager::getInstance()->getInfo("duihua5_1", "info"));
    EXPECT_FALSE(info->getString().empty());
}

TEST_F(TravelMakeup, PanelHasNoEarringsOrHatAndItsHairToolOpensTheTravelHairList) {
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(tool(view, page, "erhuan"), nullptr);
        EXPECT_EQ(tool(view, page, "maozi"), nullptr);
    }
    showPage(game, view, 6);
    tapAt(game, tool(view, 6, "toufa"));
    game.wait(0.6);
    EXPECT_EQ(list->getCurrentKind(), LVXING_HUAZHUANG_LIST_TOUFA);
    const auto icons = list->getIcons();
    ASSERT_EQ(icons.size(), 9u);
    EXPECT_EQ(icons[0]->getFileName(), "clear.png");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_STREQ(icons[k]->getTypeName(), "LvXingHuaZhuangListIconView");
        EXPECT_EQ(icons[k]->getFileName(), "r_5/huazhuang/ui/r_toufa_" + std::to_string(k) + ".png");
        EXPECT_EQ(icons[k]->getIconName(), "icon_huazhuang_lvxing_toufa");
    }

    DataManager::getInstance()->setZhuangBanTouFa(2);
    tapIcon(3);
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanTouFa_LvXing(), 3);
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanTouFa(), 2);
    Node* girl = view->getUINode()->getChildByName("nv");
    EXPECT_EQ(fileOf(girl->getChildByName("toufa")), "r_5/huazhuang/ren/r_tfq_3.png");
    tapIcon(0);
    EXPECT_EQ(DataManager::getInstance()->getZhuangBanTouFa_LvXing(), 1);
    EXPECT_EQ(fileOf(girl->getChildByName("toufa")), "r_5/huazhuang/ren/r_tfq_1.png");
}

TEST_F(TravelMakeup, LipstickPaintsAtItsOwnTipPointOnTheTravelCanvasInTheTravelColour) {
    DataManager* data = DataManager::getInstance();
    data->setHuaZhuangKouHong_LvXing(5);
    data->setHuaZhuangKouHong(9);
    const std::string colour = "r_5/huazhuang/ren/r_kouhong_5.png";
    const Vec2 lips = paintablePixel(kLipsCanvas, colour);
    // The bullet paints 0.62 of its width left of and 0.34 of its height above the finger.
    paintAt(5, "kouhong", "kouhong", lips, 0.62f, 0.34f);
    EXPECT_EQ(pixel(canvas(kLipsCanvas), int(lips.x), int(lips.y)), pixel(source(colour), int(lips.x), int(lips.y)));
    EXPECT_TRUE(unpainted(kFirstLipsCanvas));
    EXPECT_EQ(data->getHuaZhuangKouHong(), 9);
}

TEST_F(TravelMakeup, ClearIconEmptiesOnlyTheTravelCanvasOfItsKind) {
    DataManager* data = DataManager::getInstance();
    data->setHuaZhuangKouHong_LvXing(3);
    data->setHuaZhuangSaiHong_LvXing(2);
    data->setHuaZhuangKouHong(7);
    const Vec2 lips = paintablePixel(kLipsCanvas, "r_5/huazhuang/ren/r_kouhong_3.png");
    paintAt(5, "kouhong", "kouhong", lips, 0.62f, 0.34f);
    const Vec2 cheek = paintablePixel(kBlushCanvas, "r_5/huazhuang/ren/r_saihong_2.png");
    paintAt(5, "saihong", "saihong", cheek, 0.3f, 0.3f);
    ASSERT_FALSE(unpainted(kLipsCanvas));
    ASSERT_FALSE(unpainted(kBlushCanvas));

    view->addList(LVXING_HUAZHUANG_LIST_KOUHONG);
    game.wait(0.6);
    tapIcon(0);
    EXPECT_TRUE(unpainted(kLipsCanvas));
    EXPECT_EQ(fileOf(facePart(view, "kouhong")), kLipsCanvas);
    EXPECT_EQ(data->getHuaZhuangKouHong_LvXing(), 1);
    EXPECT_FALSE(unpainted(kBlushCanvas));
    EXPECT_EQ(data->getHuaZhuangKouHong(), 7);
}

TEST(LvXingHuaZhuangView, TheTwoMakeupScreensKeepTheirFacesApart) {
    GameHarness game;
    // The first screen: a colour chosen and painted, then left for the travel one.
    HuaZhuangView* first = reachScreen(game);
    ASSERT_NE(first, nullptr);
    DataManager* data = DataManager::getInstance();
    data->setHuaZhuangKouHong(6);
    engine::RenderTexture* before = data->getSaveFace();
    LvXingHuaZhuangView* travel = reachTravel(game);
    ASSERT_NE(travel, nullptr);
    engine::RenderTexture* firstFace = data->getSaveFace();
    EXPECT_NE(firstFace, before) << "leaving the first screen captures its face";
    EXPECT_EQ(data->getSaveFace_LvXing(), nullptr);
    EXPECT_EQ(data->getHuaZhuangKouHong_LvXing(), 1);
    // The travel face shows the travel canvases, not the first screen's.
    EXPECT_EQ(fileOf(facePart(travel, "jiemao")), "r_5/huazhuang/ren/r_jienao_0.png");
    EXPECT_EQ(fileOf(facePart(travel, "yanxian")), "r_5/huazhuang/ren/r_yainxiancs.png");

    // Leaving the travel screen captures the travel face and leaves the first one alone.
    ScreenManager::getInstance()->changeScene(SCENE_LVXINGZHUANGBAN, true);
    game.wait(1.5);
    EXPECT_NE(data->getSaveFace_LvXing(), nullptr);
    EXPECT_EQ(data->getSaveFace(), firstFace);
    EXPECT_EQ(data->getHuaZhuangKouHong(), 6);
    for (const char* file : lvXingHuaZhuangTables().exitCanvases) EXPECT_TRUE(unpainted(file)) << file;
}

}  // namespace

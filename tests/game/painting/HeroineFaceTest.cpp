// The heroine's own pictures end to end: makeup painted on the close-up of a makeup screen,
// captured, and shown in the full figure of a dress-up screen dressed anew, for both sets.
// Writes the two screenshots of each set to <build>/test-shots to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Sprite.h"
#include "game/painting/PaintTestUtil.h"
#include "painting/DrawManager.h"
#include "painting/SaveFaceManager.h"
#include "shell/MainLayer.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"
#include "views/BaseView.h"
#include "views/ReaderManager.h"

using namespace engine;
using namespace painttest;

namespace {

// A screen made of one scene file, placed like a screen's foreground.
class SceneView : public BaseView {
public:
    static SceneView* create(const std::string& file) {
        SceneView* view = createView<SceneView>();
        Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_CENTER, SCALE_SMALL, 680, 1210);
        view->addChild(ui);
        view->setUINode(ui);
        MainLayer::getInstance()->addChild(view);
        return view;
    }
    const char* getTypeName() const override { return "SceneView"; }
    Sprite* face() const { return static_cast<Sprite*>(getUINode()->getChildByName("nv")->getChildByName("face")); }
    Sprite* facePart(const std::string& name) const { return static_cast<Sprite*>(face()->getChildByName(name)); }
};

struct Set {
    const char* name;
    const char* makeupScene;
    const char* dressScene;
    const char* root;  // of the face pictures
    const char* lipCanvas;
    const char* shadowCanvas;
    void (SaveFaceManager::*capture)(BaseView*);
    void (SaveFaceManager::*put)(BaseView*);
    void (SaveFaceManager::*lenses)(BaseView*, bool);
    void (DataManager::*setLenses)(int);
    void (*dress)(BaseView*);  // an outfit other than the scene file's
};

void dressFirst(BaseView* view) {
    DataManager* data = DataManager::getInstance();
    SaveFaceManager* composer = SaveFaceManager::getInstance();
    data->setZhuangBanTouFa(2);
    data->setZhuangBanShangYi(3);
    data->setZhuangBanMaoZi(1);
    composer->addZhuangBanTouFa(view, false);
    composer->addZhuangBanShangYi(view, false);
    composer->addZhuangBanMaoZi(view, false);
}

// Top 2 under coat 2: the sleeves are cut away under the coat's.
void dressTravel(BaseView* view) {
    DataManager* data = DataManager::getInstance();
    SaveFaceManager* composer = SaveFaceManager::getInstance();
    data->setZhuangBanShangYi_LvXing(2);
    data->setZhuangBanWaiTao_LvXing(2);
    composer->addZhuangBanShangYi_LvXing(view, false);
    composer->addZhuangBanWaiTao_LvXing(view, false);
}

const Set kSets[] = {
    {"first", "demo/nv_2_1.csb", "demo/nv_2_2.csb", "r_2/huazhuang/ren/", "r_kouhongcs.png", "r_yanying_0.png",
     &SaveFaceManager::onSaveFace, &SaveFaceManager::addSaveFace, &SaveFaceManager::addHuaZhuangYanJing,
     &DataManager::setHuaZhuangYanJing, dressFirst},
    {"travel", "demo/nv_5_1.csb", "demo/nv_5_2.csb", "r_5/huazhuang/ren/", "r_kouhongcs.png", "r_yanying_0.png",
     &SaveFaceManager::onSaveFace_LvXing, &SaveFaceManager::addSaveFace_LvXing,
     &SaveFaceManager::addHuaZhuangYanJing_LvXing, &DataManager::setHuaZhuangYanJing_LvXing, dressTravel},
};

// A stroke as the tool panel paints it: radius 50, copy, the gap filled, one move per 6 units
// along the middle row of the part.
void stroke(Sprite* part, const std::string& canvas, const std::string& source) {
    DrawManager* paint = DrawManager::getInstance();
    const Size size = part->getContentSize();
    paint->onDrawBegan(part->convertToWorldSpace({0, size.height / 2}));
    for (float x = 6; x <= size.width + 6; x += 6)
        paint->drawImage(part, part->convertToWorldSpace({x, size.height / 2}), canvas, source, DRAWTYPE_COPY, 50, true);
}

// Where a point of the face, given as fractions of its box, is on the screen.
Vec2 onScreen(Sprite* face, float u, float v) {
    return face->convertToWorldSpace({face->getContentSize().width * u, face->getContentSize().height * v});
}

// The mean colour of a 5 x 5 patch of the screenshot around a point.
Pixel patch(const Image* shot, Vec2 at) {
    int sum[4] = {0, 0, 0, 0};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Pixel p = painttest::at(shot, int(at.x) + dx, shot->getHeight() - 1 - (int(at.y) + dy));
            for (int i = 0; i < 4; ++i) sum[i] += p[i];
        }
    return {uint8_t(sum[0] / 25), uint8_t(sum[1] / 25), uint8_t(sum[2] / 25), uint8_t(sum[3] / 25)};
}

int distance(const Pixel& a, const Pixel& b) {
    int d = 0;
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

TEST(SaveFace, ThePaintedFaceOfAMakeupScreenShowsOnTheFullFigure) {
    const std::string shots = std::string(MV_TEST_BINARY_DIR) + "/test-shots";
    std::filesystem::create_directories(shots);
    for (const Set& set : kSets) {
        SCOPED_TRACE(set.name);
        GameHarness game;
        MainLayer::getInstance()->removeAllChildren();
        SceneView* makeup = SceneView::create(set.makeupScene);
        const std::string root = set.root;
        (DataManager::getInstance()->*set.setLenses)(5);
        (SaveFaceManager::getInstance()->*set.lenses)(makeup, false);
        game.frames(1);
        RefPtr<Image> unpainted = captureScene(540, 960);  // kept past the frames below

        // Lipstick 3 across the lips and eye shadow 2 across both eyes.
        stroke(makeup->facePart("kouhong"), root + set.lipCanvas, root + "r_kouhong_3.png");
        stroke(makeup->facePart("yanying"), root + set.shadowCanvas, root + "r_yanying_2.png");
        game.frames(1);
        RefPtr<Image> painted = captureScene(540, 960);
        painted->saveToFile(shots + "/heroine-" + set.name + "-makeup.png");
        // The middle of the lips, the outer corner of the left eyelid (30 in from the edge of the
        // eye-shadow part) and the bare skin between the cheeks (the middle of the blush part), as
        // fractions of the face.
        Sprite* face = makeup->face();
        auto fraction = [face](Sprite* part, Vec2 local) {
            const Vec2 inFace = face->convertToNodeSpace(part->convertToWorldSpace(local));
            return Vec2(inFace.x / face->getContentSize().width, inFace.y / face->getContentSize().height);
        };
        Sprite* lipPart = makeup->facePart("kouhong");
        Sprite* shadowPart = makeup->facePart("yanying");
        Sprite* blushPart = makeup->facePart("saihong");
        const Vec2 lipsAt = fraction(lipPart, {lipPart->getContentSize().width / 2, lipPart->getContentSize().height / 2});
        const Vec2 lidAt = fraction(shadowPart, {30, shadowPart->getContentSize().height / 2});
        const Vec2 cheekAt = fraction(blushPart, {blushPart->getContentSize().width / 2, blushPart->getContentSize().height / 2});
        const float lipsU = lipsAt.x, lipsV = lipsAt.y, lidU = lidAt.x, lidV = lidAt.y, cheekU = cheekAt.x, cheekV = cheekAt.y;
        const Vec2 lips = onScreen(makeup->face(), lipsU, lipsV), lid = onScreen(makeup->face(), lidU, lidV);
        const Vec2 cheek = onScreen(makeup->face(), cheekU, cheekV);
        EXPECT_GT(distance(patch(painted, lips), patch(unpainted, lips)), 30) << "the lipstick shows";
        EXPECT_GT(distance(patch(painted, lid), patch(unpainted, lid)), 30) << "the eye shadow shows";

        (SaveFaceManager::getInstance()->*set.capture)(makeup);
        DrawManager::getInstance()->clearDrawImage(root + set.lipCanvas);  // as the tool panel does on leaving
        DrawManager::getInstance()->clearDrawImage(root + set.shadowCanvas);
        makeup->removeFromParent();
        SceneView* dressUp = SceneView::create(set.dressScene);
        (SaveFaceManager::getInstance()->*set.put)(dressUp);
        set.dress(dressUp);
        game.frames(1);
        RefPtr<Image> later = captureScene(540, 960);
        later->saveToFile(shots + "/heroine-" + set.name + "-dressup.png");

        ASSERT_EQ(dressUp->face()->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<RenderTexture*>(dressUp->face()->getChildren()[0]), nullptr);
        // The same face, smaller: lips, eyelid and lens where the makeup screen had them.
        Sprite* target = dressUp->face();
        EXPECT_LT(distance(patch(later, onScreen(target, lipsU, lipsV)), patch(painted, lips)), 40) << "lips";
        EXPECT_LT(distance(patch(later, onScreen(target, lidU, lidV)), patch(painted, lid)), 40) << "eyelid";
        EXPECT_LT(distance(patch(later, onScreen(target, cheekU, cheekV)), patch(painted, cheek)), 40) << "skin";
    }
}

}  // namespace

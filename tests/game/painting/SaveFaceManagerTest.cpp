// The appearance composer on the booted game: the captured face carried into another view's
// face, the family tables of both sets, the travel garment rules and the top cropped under coats.
#include "painting/SaveFaceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "game/painting/GirlView.h"
#include "game/painting/PaintTestUtil.h"
#include "game/views/ViewTestViews.h"
#include "painting/DrawManager.h"
#include "shell/EffectLayer.h"
#include "shell/MainLayer.h"
#include "state/DataManager.h"
#include "support/GameHarness.h"

using namespace engine;
using namespace painttest;

namespace {

// A stand-in garment: an opaque picture whose colour changes with the column, so a crop shows.
Image* garment() {
    // Alpha is 255 throughout, which lets the crop test compare kept pixels exactly. Red is the
    // low byte of the column, so column 256 starts again at 0; the 300 columns reach past the
    // widest cut, whose right edge is 253.
    return makeImage(300, 200, [](int x, int row) { return Pixel{uint8_t(x), uint8_t(row), 200, 255}; });
}

// A face to capture, w x h: skin, two dark eyes at 30 % and 70 % of the width and 60 % of the
// height, red lips at the middle 25 % up (rows counted from the top).
Image* facePicture(int w, int h, Pixel skin) {
    // The checks run from the top feature down: eyes, then lips, then skin, and the first match
    // gives the colour. Testing the skin first would paint over the features, since they lie
    // inside its ellipse.
    return makeImage(w, h, [=](int x, int row) {
        // Both are taken at the pixel's centre and run from 0 to 1. v is turned over so that it
        // grows upwards like node coordinates; in a picture 240 high, row 0 gives v = 1 - 0.5/240,
        // just under 1.
        const float u = (x + 0.5f) / w, v = 1 - (row + 0.5f) / h;
        // Distance in u to the nearer of the two eye centres, so one circle test serves both eyes.
        const float ex = std::fmin(std::fabs(u - 0.3f), std::fabs(u - 0.7f));
        // The distances are scaled back to pixels before they are measured, which keeps the eyes
        // round in a picture that is not square. At w = 200 the radius is 16 pixels.
        if (std::hypot(ex * w, (v - 0.6f) * h) < w * 0.08f) return Pixel{40, 30, 60, 255};
        // The lips are a rectangle, u from 0.35 to 0.65 and v from 0.20 to 0.30, wide enough to be
        // sampled at its middle after the face has been shrunk.
        if (std::fabs(u - 0.5f) < 0.15f && std::fabs(v - 0.25f) < 0.05f) return Pixel{210, 30, 50, 255};
        const float dx = (u - 0.5f) * 2, dy = (v - 0.5f) * 2;
        // An ellipse touching the four sides of the picture; the corners outside it stay fully
        // transparent.
        return dx * dx + dy * dy <= 1 ? skin : Pixel{0, 0, 0, 0};
    });
}

// The game booted on a resource folder that has every picture the test names.
struct Game {
    // Must stay declared before the harness. Members are built in declaration order and destroyed
    // in reverse, so the folder exists before the game boots on it and outlives the game.
    ResourceOverlay resources;
    GameHarness::Options options() {
        GameHarness::Options o;
        o.resourceDir = resources.path();
        return o;
    }
    // The call to fill() in the initialiser of the harness writes the pictures first and then
    // hands over the options, so the files are on disk when the game boots.
    explicit Game(const std::vector<std::string>& pictures = {}) : resources(), harness(fill(pictures)) {
        MainLayer::getInstance()->removeAllChildren();  // no logo screen under the test's views
    }
    GameHarness::Options fill(const std::vector<std::string>& pictures) {
        for (const std::string& name : pictures) resources.fill(name, garment());
        return options();
    }
    // Each call adds another view to the main layer without taking the earlier ones away. The
    // pointer is the layer's child: a test that removes the view must not use it afterwards.
    GirlView* view() {
        GirlView* v = GirlView::create();
        MainLayer::getInstance()->addChild(v);
        return v;
    }
    GameHarness harness;
};

SaveFaceManager* composer() { return SaveFaceManager::getInstance(); }
DataManager* data() { return DataManager::getInstance(); }

std::size_t particleCount() {
    std::size_t count = 0;
    // Counts direct children of the effect layer that are particle systems; other nodes there, or
    // systems nested deeper, don't count.
    for (Node* child : EffectLayer::getInstance()->getChildren()) count += dynamic_cast<ParticleSystem*>(child) != nullptr;
    return count;
}

Pixel screenPixel(const Image* shot, Vec2 world) {
    // World y grows upwards while picture rows count from the top: in a shot 960 high, y = 300 is
    // row 659. The shot must have the size of the window, one pixel to a world unit, and the point
    // must lie inside it.
    return at(shot, int(world.x), shot->getHeight() - 1 - int(world.y));
}

// ---- the face ---------------------------------------------------------------------------------------

TEST(SaveFace, CapturingTwiceKeepsTheSecondPictureAndReleasesTheFirst) {
    Game game;
    GirlView* makeup = game.view();
    makeup->place(Texture2D::createWithImage(facePicture(200, 240, {250, 210, 190, 255})), {270, 400}, 1.5f, {0, 100});
    EXPECT_EQ(data()->getSaveFace(), nullptr);
    composer()->onSaveFace(makeup);
    RenderTexture* first = data()->getSaveFace();
    ASSERT_NE(first, nullptr);
    // The second capture makes the run state drop this texture. The extra reference keeps the
    // pointer valid so that its count can still be read, and is given back by release() below.
    first->retain();  // to watch it
    game.harness.frames(1);  // the frame ends: the creation's own reference is gone
    EXPECT_EQ(first->getReferenceCount(), 3u) << "the run state's, the view's that parks it, ours";
    EXPECT_EQ(first->getParent(), makeup);
    // That is one window width to the left and one window height down, so the parked texture stays
    // in the view's tree without being seen.
    EXPECT_EQ(first->getPosition(), Vec2(-540, -960)) << "parked outside the window";

    composer()->onSaveFace(makeup);
    EXPECT_NE(data()->getSaveFace(), first);
    // The drop from 3 shows without running another frame. The makeup view still holds the first
    // capture as its child, so two references remain, the view's and the test's.
    EXPECT_EQ(first->getReferenceCount(), 2u) << "the run state let go of the first";
    EXPECT_EQ(data()->getSaveFace_LvXing(), nullptr) << "the travel set is apart";
    first->release();

    // A null view has to be accepted quietly; the next call then shows that capturing into the
    // travel set still works.
    composer()->onSaveFace(nullptr);  // a screen switch away from a makeup screen of another kind
    composer()->onSaveFace_LvXing(makeup);
    EXPECT_NE(data()->getSaveFace_LvXing(), nullptr);
    EXPECT_NE(data()->getSaveFace_LvXing(), data()->getSaveFace());
}

TEST(SaveFace, TheCapturedFaceShowsInAnotherViewsFaceAtThatFacesSize) {
    Game game;
    // The makeup screen shows a big face; the dress-up screen a smaller girl with a smaller face.
    GirlView* makeup = game.view();
    makeup->place(Texture2D::createWithImage(facePicture(200, 240, {250, 210, 190, 255})), {270, 300}, 1.5f, {0, 100});
    // The face is a child of the girl, so its position has to go through the girl's space to
    // become a window point. The anchor of the captured sprite is checked against this point
    // further down.
    const Vec2 makeupFace = makeup->girl()->convertToWorldSpace(makeup->face()->getPosition());
    // A blush canvas on the left cheek, painted with a short stroke (three moves: shown).
    const std::string canvas = game.resources.path() + "/test/saihongcs.png";
    const std::string pink = game.resources.path() + "/test/saihong_1.png";
    std::filesystem::create_directories(game.resources.path() + "/test");
    // The canvas starts fully transparent and the brush picture is opaque pink of the same size,
    // so pink on the cheek can come only from the stroke.
    solid(60, 40, {0, 0, 0, 0})->saveToFile(canvas);
    solid(60, 40, {240, 120, 160, 255})->saveToFile(pink);
    Sprite* blush = Sprite::create(canvas);
    // In the 200 x 240 face this is a quarter of the width and 100/240 of the height, the very
    // fractions at which the blush is looked up in the dress-up view later.
    blush->setPosition(50, 100);
    makeup->face()->addChild(blush);
    // The stroke begins at x = 10 and goes on to 40 along y = 20, the middle height of the canvas,
    // so it crosses the canvas centre at x = 30. Touch points are given in world coordinates.
    DrawManager::getInstance()->onDrawBegan(blush->convertToWorldSpace({10, 20}));
    for (float x : {20.0f, 30.0f, 40.0f})
        DrawManager::getInstance()->drawImage(blush, blush->convertToWorldSpace({x, 20}), canvas, pink, DRAWTYPE_COPY, 12, true);
    game.harness.frames(1);
    const std::string shots = std::string(MV_TEST_BINARY_DIR) + "/test-shots";
    std::filesystem::create_directories(shots);
    // Written for looking at by eye; no check reads this file.
    captureScene(540, 960)->saveToFile(shots + "/face-makeup.png");

    composer()->onSaveFace(makeup);
    RenderTexture* face = data()->getSaveFace();
    // The capture has the size the face takes up on the screen, not that of its picture: 200 x 240
    // at scale 1.5 gives 300 x 360.
    EXPECT_FLOAT_EQ(face->getContentSize().width, 300);
    EXPECT_FLOAT_EQ(face->getContentSize().height, 360);
    // The anchor is the face's window point as a fraction of the 540 x 960 window.
    EXPECT_FLOAT_EQ(face->getSprite()->getAnchorPoint().x, makeupFace.x / 540);
    EXPECT_FLOAT_EQ(face->getSprite()->getAnchorPoint().y, makeupFace.y / 960);
    // The travel set is still empty here, so this call must neither borrow the capture of the
    // other set nor move it.
    composer()->addSaveFace_LvXing(makeup);
    EXPECT_EQ(face->getParent(), makeup) << "nothing captured in the travel set: nothing put in";

    // The screen switch takes the makeup screen away before the next one is built.
    makeup->removeFromParent();
    // The captured texture was a child of the view just removed. It survives because the run state
    // holds a reference of its own.
    GirlView* dressUp = game.view();
    // A different size, scale and skin colour from the makeup face: the sizes put the rescaling to
    // the test, and the green skin would show through if the capture failed to cover it.
    dressUp->place(Texture2D::createWithImage(facePicture(100, 120, {120, 200, 120, 255})), {270, 350}, 0.8f, {0, 150});
    composer()->addSaveFace(dressUp);
    ASSERT_EQ(dressUp->face()->getChildrenCount(), 1u) << "the face parts of the scene file make way";
    EXPECT_EQ(dressUp->face()->getChildren()[0], face);
    // The centre of the 100 x 120 face, in that face's own coordinates.
    EXPECT_EQ(face->getPosition(), Vec2(50, 60));
    // The scale fits the capture to the face's unscaled size. The 0.8 of the view is not part of
    // it, because the capture, as a child, inherits that anyway: 300 x 1/3 x 0.8 gives 80 units on
    // the screen.
    EXPECT_FLOAT_EQ(face->getScaleX(), 100.0f / 300);
    EXPECT_FLOAT_EQ(face->getScaleY(), 120.0f / 360);

    game.harness.frames(1);
    Image* shot = captureScene(540, 960);
    shot->saveToFile(shots + "/face-dressup.png");
    // The makeup screen's face covers the dress-up face: its lips, eyes and skin where the
    // dress-up face has them.
    Sprite* target = dressUp->face();
    // u and v are fractions of the face from its lower left corner. The lips at (0.5, 0.25) are
    // the local point (50, 30), which is carried to the world and from there to a pixel of the
    // shot.
    auto onTarget = [&](float u, float v) { return screenPixel(shot, target->convertToWorldSpace({100 * u, 120 * v})); };
    // Exact colours can be asked for because the sampled points lie well inside flat areas, away
    // from edges where scaling blends neighbouring pixels.
    EXPECT_EQ(onTarget(0.5f, 0.25f), (Pixel{210, 30, 50, 255})) << "lips";
    EXPECT_EQ(onTarget(0.3f, 0.6f), (Pixel{40, 30, 60, 255})) << "left eye";
    EXPECT_EQ(onTarget(0.7f, 0.6f), (Pixel{40, 30, 60, 255})) << "right eye";
    EXPECT_EQ(onTarget(0.5f, 0.8f), (Pixel{250, 210, 190, 255})) << "the makeup screen's skin, not the green one";
    // On the full-size face this point is about 45 pixels from the left eye's centre, far beyond
    // its radius of 16, so the blush is not mistaken for an eye.
    EXPECT_EQ(onTarget(0.25f, 100.0f / 240), (Pixel{240, 120, 160, 255})) << "the blush painted on the makeup screen";

    // Putting it in once more (another face of the same screen, or again) moves it there.
    GirlView* again = game.view();
    again->place(Texture2D::createWithImage(facePicture(50, 60, {0, 0, 255, 255})), {100, 100}, 1, {0, 0});
    composer()->addSaveFace(again);
    EXPECT_EQ(face->getParent(), again->face());
    EXPECT_EQ(dressUp->face()->getChildrenCount(), 0u);
    // The scale is worked out afresh from the capture's own 300 x 360. Were it multiplied onto the
    // earlier 1/3, the second move would leave the face too small.
    EXPECT_FLOAT_EQ(face->getScaleX(), 50.0f / 300);
}

// ---- the family tables ------------------------------------------------------------------------------

enum class Spark { Pair, Big, Plain };

// One row of the table: `set` stores the item's number in the run state, then `put` reads it from
// there and dresses the view. The bool of `put` asks for the sparkle and its sound.
struct ItemCase {
    const char* name;
    void (SaveFaceManager::*put)(BaseView*, bool);
    void (DataManager::*set)(int);
    int number;
    // The first entry is also the part from which a big sparkle is measured. Paths are in the form
    // partAt() takes.
    std::vector<std::pair<std::string, std::string>> pictures;  // part path, file
    Spark spark;
    // A fraction of the part's height, counted from its bottom edge; read only for Spark::Big.
    float factor;  // of a big sparkle
};

// Both the list of pictures to put in the resource folder and the test loop come from this table,
// so a new row brings its own files along.
const std::vector<ItemCase>& itemCases() {
    using S = SaveFaceManager;
    using D = DataManager;
    // Rows may share a setter and a part: the makeup hair and the hair both set setZhuangBanTouFa
    // and fill "toufa". They tell the screens apart by the folder in the file name, and a later
    // row has to replace what an earlier one put on.
    static const std::vector<ItemCase> cases = {
        {"makeup lenses", &S::addHuaZhuangYanJing, &D::setHuaZhuangYanJing, 3,
         {{"face/yanjing", "r_2/huazhuang/ren/r_meitong_3.png"}}, Spark::Pair, 0},
        {"makeup hair", &S::addHuaZhuangTouFa, &D::setZhuangBanTouFa, 2,
         {{"toufa", "r_2/huazhuang/ren/r_toufaqian_2.png"}, {"toufa_hou", "r_2/huazhuang/ren/r_toufahou_2.png"}},
         Spark::Big, 0.4f},
        {"makeup earrings", &S::addHuaZhuangErHuan, &D::setZhuangBanErHuan, 0,
         {{"erhuan", "r_2/huazhuang/ren/r_erzhui_0.png"}}, Spark::Pair, 0},
        {"makeup necklace", &S::addHuaZhuangXiangLian, &D::setZhuangBanXiangLian, 1,
         {{"xianglian", "r_2/huazhuang/ren/r_xianglian_1.png"}}, Spark::Plain, 0},
        {"makeup hat", &S::addHuaZhuangMaoZi, &D::setZhuangBanMaoZi, 4, {{"maozi", "r_2/huazhuang/ren/r_maozi_4.png"}},
         Spark::Big, 0},
        {"hair", &S::addZhuangBanTouFa, &D::setZhuangBanTouFa, 3,
         {{"toufa", "r_2/huanzhuang/ren/r_toufaqian_3.png"}, {"toufa_hou", "r_2/huanzhuang/ren/r_toufahou_3.png"}},
         Spark::Big, 0},
        {"earrings", &S::addZhuangBanErHuan, &D::setZhuangBanErHuan, 2, {{"erhuan", "r_2/huanzhuang/ren/r_erzhui_2.png"}},
         Spark::Pair, 0},
        {"necklace", &S::addZhuangBanXiangLian, &D::setZhuangBanXiangLian, 2,
         {{"xianglian", "r_2/huanzhuang/ren/r_xianglian_2.png"}}, Spark::Plain, 0},
        {"hat", &S::addZhuangBanMaoZi, &D::setZhuangBanMaoZi, 1, {{"maozi", "r_2/huanzhuang/ren/r_maozi_1.png"}},
         Spark::Plain, 0},
        {"top", &S::addZhuangBanShangYi, &D::setZhuangBanShangYi, 5, {{"shangyi", "r_2/huanzhuang/ren/r_shangyi_5.png"}},
         Spark::Big, 0},
        {"bottom", &S::addZhuangBanXiaYi, &D::setZhuangBanXiaYi, 2, {{"xiayi", "r_2/huanzhuang/ren/r_xiayi_2.png"}},
         Spark::Big, 0},
        {"scarf", &S::addZhuangBanWeiJin, &D::setZhuangBanWeiJin, 3, {{"weijin", "r_2/huanzhuang/ren/r_weijin_3.png"}},
         Spark::Plain, 0},
        {"shoes", &S::addZhuangBanXieZi, &D::setZhuangBanXieZi, 2, {{"xiezi", "r_2/huanzhuang/ren/r_xie_2.png"}},
         Spark::Big, 0},
        {"travel lenses", &S::addHuaZhuangYanJing_LvXing, &D::setHuaZhuangYanJing_LvXing, 2,
         {{"face/yanjing", "r_5/huazhuang/ren/r_meitong_2.png"}}, Spark::Pair, 0},
        {"travel makeup hair", &S::addHuaZhuangTouFa_LvXing, &D::setZhuangBanTouFa_LvXing, 3,
         {{"toufa", "r_5/huazhuang/ren/r_tfq_3.png"}, {"toufa_hou", "r_5/huazhuang/ren/r_tfh_3.png"}}, Spark::Big, 0.5f},
        {"travel hair", &S::addZhuangBanTouFa_LvXing, &D::setZhuangBanTouFa_LvXing, 4,
         {{"toufa", "r_5/huanzhuang/ren/r_toufaqian_4.png"}, {"toufa_hou", "r_5/huanzhuang/ren/r_toufahou_4.png"}},
         Spark::Big, 0},
        {"travel bracelet", &S::addZhuangBanShouZhuo_LvXing, &D::setZhuangBanShouZhuo_LvXing, 2,
         {{"shuozhou", "r_5/huanzhuang/ren/r_shouzhuo_2.png"}}, Spark::Plain, 0},
        {"travel earrings", &S::addZhuangBanErHuan_LvXing, &D::setZhuangBanErHuan_LvXing, 1,
         {{"erhuan", "r_5/huanzhuang/ren/r_erzhui_1.png"}}, Spark::Pair, 0},
        {"travel necklace", &S::addZhuangBanXiangLian_LvXing, &D::setZhuangBanXiangLian_LvXing, 3,
         {{"xianglian", "r_5/huanzhuang/ren/r_xianglian_3.png"}}, Spark::Plain, 0},
        {"travel hair ornament", &S::addZhuangBanTouShi_LvXing, &D::setZhuangBanTouShi_LvXing, 2,
         {{"toushi", "r_5/huanzhuang/ren/r_toushi_2.png"}}, Spark::Plain, 0},
        {"travel glasses", &S::addZhuangBanYanJing_LvXing, &D::setZhuangBanYanJing_LvXing, 1,
         {{"yanjing", "r_5/huanzhuang/ren/r_yanjing_1.png"}}, Spark::Plain, 0},
        {"travel shoes", &S::addZhuangBanXieZi_LvXing, &D::setZhuangBanXieZi_LvXing, 3,
         {{"xiezi", "r_5/huanzhuang/ren/r_xie_3.png"}}, Spark::Plain, 0},
        {"travel coat", &S::addZhuangBanWaiTao_LvXing, &D::setZhuangBanWaiTao_LvXing, 4,
         {{"waitao", "r_5/huanzhuang/ren/r_waitaoqian_4.png"}, {"waitao_hou", "r_5/huanzhuang/ren/r_waitaohou_4.png"}},
         Spark::Big, 0},
    };
    return cases;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const ItemCase& c : itemCases())
        for (const auto& picture : c.pictures) names.push_back(picture.second);
    return names;
}

// A part by its path under "nv": "xiezi" or "face/yanjing".
Sprite* partAt(GirlView* view, const std::string& path) {
    // Only the first slash splits the path: "face/yanjing" gives the parent "face" and the child
    // "yanjing". A third level would be looked up as one name with a slash in it.
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return view->part(path);
    Node* parent = view->girl()->getChildByName(path.substr(0, slash));
    // A missing parent, a missing child and a child that is no sprite all give null, which the
    // caller turns into a test failure naming the path.
    return parent ? dynamic_cast<Sprite*>(parent->getChildByName(path.substr(slash + 1))) : nullptr;
}

TEST(Composer, EveryItemShowsThePictureOfItsNumberWithItsSparkle) {
    Game game(pictureNames());
    GirlView* view = game.view();
    view->girl()->setPosition(270, 300);
    for (const ItemCase& c : itemCases()) {
        SCOPED_TRACE(c.name);
        (data()->*c.set)(c.number);
        // Systems started by earlier rows may still be in the layer, so each row is judged by the
        // growth from its own starting count.
        const std::size_t before = particleCount();
        (composer()->*c.put)(view, false);
        EXPECT_EQ(particleCount(), before) << "no sparkle when a screen dresses her";
        for (const auto& [path, file] : c.pictures) {
            Sprite* part = partAt(view, path);
            ASSERT_NE(part, nullptr) << path;
            EXPECT_EQ(part->getFileName(), file) << path;
            EXPECT_NE(part->getTexture(), nullptr) << path;
        }

        (composer()->*c.put)(view, true);
        // The kind of sparkle is recognised by how many systems it adds: two for a pair, four for
        // a big one, five for a plain one.
        const std::size_t systems = c.spark == Spark::Pair ? 2 : c.spark == Spark::Big ? 4 : 5;
        EXPECT_EQ(particleCount(), before + systems);
        // The big sparkle has its own sound; the pair and the plain one share the other.
        EXPECT_EQ(lastEffect(game.harness), c.spark == Spark::Big ? "huanzhuang.mp3" : "huanzhuang_duan.mp3");
        if (c.spark == Spark::Big) {
            Sprite* first = partAt(view, c.pictures[0].first);
            // The expected height in world space. With a factor of 0.4 and a part 200 high the
            // sparkle starts 80 units above the part's bottom edge; a factor of 0 means the bottom
            // edge itself.
            const Vec2 start = first->convertToWorldSpace({0, first->getContentSize().height * c.factor});
            // New systems go to the end of the layer's children and a big sparkle adds four, so
            // the first of them is fourth from the end: with 10 children, index 6.
            Node* system = EffectLayer::getInstance()->getChildren()[EffectLayer::getInstance()->getChildrenCount() - 4];
            EXPECT_NEAR(system->getPositionY(), start.y, 0.01) << "sparkles start at the part's height factor";
        }
    }
}

TEST(Composer, TravelHairWithoutBackHairForStyleEightAndTheFirstHairForNone) {
    Game game({"r_5/huazhuang/ren/r_tfq_8.png", "r_5/huazhuang/ren/r_tfh_8.png", "r_5/huanzhuang/ren/r_toufaqian_8.png",
               "r_5/huanzhuang/ren/r_toufahou_8.png", "r_5/huanzhuang/ren/r_toufaqian_2.png",
               "r_5/huanzhuang/ren/r_toufahou_2.png", "r_5/huazhuang/ren/r_tfqcs.png", "r_5/huazhuang/ren/r_tfhcs.png"});
    GirlView* view = game.view();
    struct Case {
        void (SaveFaceManager::*put)(BaseView*, bool);
        int style;
        const char* front;
        const char* back;
        bool backShown;
    };
    // The rows share one view and one style number, and their order matters: style 8 hides the
    // back hair, and the row after it must bring it back. Style 0 in the makeup screen picks the
    // "cs" pictures instead of a numbered pair.
    const Case cases[] = {
        {&SaveFaceManager::addHuaZhuangTouFa_LvXing, 8, "r_5/huazhuang/ren/r_tfq_8.png", "r_5/huazhuang/ren/r_tfh_8.png", false},
        {&SaveFaceManager::addHuaZhuangTouFa_LvXing, 0, "r_5/huazhuang/ren/r_tfqcs.png", "r_5/huazhuang/ren/r_tfhcs.png", true},
        {&SaveFaceManager::addZhuangBanTouFa_LvXing, 8, "r_5/huanzhuang/ren/r_toufaqian_8.png",
         "r_5/huanzhuang/ren/r_toufahou_8.png", false},
        {&SaveFaceManager::addZhuangBanTouFa_LvXing, 2, "r_5/huanzhuang/ren/r_toufaqian_2.png",
         "r_5/huanzhuang/ren/r_toufahou_2.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        data()->setZhuangBanTouFa_LvXing(c.style);
        (composer()->*c.put)(view, false);
        EXPECT_EQ(view->part("toufa")->getFileName(), c.front);
        // The back picture is set even for style 8, where it stays hidden; hiding is separate from
        // choosing the file.
        EXPECT_EQ(view->part("toufa_hou")->getFileName(), c.back);
        EXPECT_EQ(view->part("toufa_hou")->isVisible(), c.backShown);
    }
}

// ---- the travel garments ----------------------------------------------------------------------------

TEST(Composer, ADressExcludesTopAndBottomAndATopOrBottomCompletesTheOutfit) {
    std::vector<std::string> pictures;
    // Four styles with five prefixes make 20 pictures. The backs of dress 5 and top 5 are among
    // them, so those parts stay hidden by rule and not for want of a file.
    for (int n : {1, 2, 3, 5}) {
        for (const char* prefix : {"r_5/huanzhuang/ren/r_qunziqian_", "r_5/huanzhuang/ren/r_qunzihou_",
                                   "r_5/huanzhuang/ren/r_syqian_", "r_5/huanzhuang/ren/r_syhou_", "r_5/huanzhuang/ren/r_xy_"})
            pictures.push_back(prefix + std::to_string(n) + ".png");
    }
    Game game(pictures);
    GirlView* view = game.view();
    // No coat is worn, which keeps the cutting of tops under coats out of this test.
    data()->setZhuangBanWaiTao_LvXing(0);
    struct Shown {
        const char* part;
        bool visible;
        const char* file;  // null: not checked
    };
    struct Step {
        const char* name;
        void (SaveFaceManager::*put)(BaseView*, bool);
        void (DataManager::*set)(int);
        int number;
        // Expected numbers after the step, with 0 for not worn. They can differ from what was set,
        // because putting one garment on may change the numbers of the others.
        int dress, top, bottom;  // in the run state afterwards
        std::vector<Shown> parts;
    };
    using S = SaveFaceManager;
    using D = DataManager;
    // One continuous story: each step starts from what the one before left on the view and in the
    // run state. Top 3, for example, follows dress 5, so the dress goes to 0 and bottom 1 is
    // filled in. Moving or dropping a step changes what the later ones should find.
    const Step steps[] = {
        {"a top and a bottom", &S::addZhuangBanShangYi_LvXing, &D::setZhuangBanShangYi_LvXing, 1, 0, 1, 1,
         {{"shangyi", true, "r_5/huanzhuang/ren/r_syqian_1.png"}, {"shangyi_hou", true, "r_5/huanzhuang/ren/r_syhou_1.png"},
          {"xiayi", true, "r_5/huanzhuang/ren/r_xy_1.png"}}},
        {"a dress takes both off", &S::addZhuangBanLianYiQun_LvXing, &D::setZhuangBanLianYiQun_LvXing, 2, 2, 0, 0,
         {{"lianyiqun", true, "r_5/huanzhuang/ren/r_qunziqian_2.png"},
          {"lianyiqun_hou", true, "r_5/huanzhuang/ren/r_qunzihou_2.png"},
          {"shangyi", false, nullptr}, {"shangyi_hou", false, nullptr}, {"xiayi", false, nullptr}}},
        {"dress 5 has no back", &S::addZhuangBanLianYiQun_LvXing, &D::setZhuangBanLianYiQun_LvXing, 5, 5, 0, 0,
         {{"lianyiqun", true, "r_5/huanzhuang/ren/r_qunziqian_5.png"}, {"lianyiqun_hou", false, nullptr}}},
        {"a top takes the dress off and puts on bottom 1", &S::addZhuangBanShangYi_LvXing, &D::setZhuangBanShangYi_LvXing,
         3, 0, 3, 1,
         {{"lianyiqun", false, nullptr}, {"lianyiqun_hou", false, nullptr},
          {"shangyi", true, "r_5/huanzhuang/ren/r_syqian_3.png"}, {"shangyi_hou", true, "r_5/huanzhuang/ren/r_syhou_3.png"},
          {"xiayi", true, "r_5/huanzhuang/ren/r_xy_1.png"}}},
        {"top 5 has no back", &S::addZhuangBanShangYi_LvXing, &D::setZhuangBanShangYi_LvXing, 5, 0, 5, 1,
         {{"shangyi", true, "r_5/huanzhuang/ren/r_syqian_5.png"}, {"shangyi_hou", false, nullptr}}},
        {"taking the top off leaves the bottom", &S::addZhuangBanShangYi_LvXing, &D::setZhuangBanShangYi_LvXing, 0, 0, 0,
         1, {{"shangyi", false, nullptr}, {"xiayi", true, "r_5/huanzhuang/ren/r_xy_1.png"}, {"lianyiqun", false, nullptr}}},
        {"a dress again", &S::addZhuangBanLianYiQun_LvXing, &D::setZhuangBanLianYiQun_LvXing, 3, 3, 0, 0,
         {{"lianyiqun", true, nullptr}, {"lianyiqun_hou", true, "r_5/huanzhuang/ren/r_qunzihou_3.png"},
          {"xiayi", false, nullptr}}},
        {"a bottom takes the dress off and puts on top 1", &S::addZhuangBanXiaYi_LvXing, &D::setZhuangBanXiaYi_LvXing, 2,
         0, 1, 2,
         {{"lianyiqun", false, nullptr}, {"xiayi", true, "r_5/huanzhuang/ren/r_xy_2.png"},
          {"shangyi", true, "r_5/huanzhuang/ren/r_syqian_1.png"}, {"shangyi_hou", true, nullptr}}},
        {"taking the dress off when none is worn changes nothing", &S::addZhuangBanLianYiQun_LvXing,
         &D::setZhuangBanLianYiQun_LvXing, 0, 0, 1, 2,
         {{"lianyiqun", false, nullptr}, {"shangyi", true, nullptr}, {"xiayi", true, nullptr}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (data()->*step.set)(step.number);
        (composer()->*step.put)(view, false);
        EXPECT_EQ(data()->getZhuangBanLianYiQun_LvXing(), step.dress);
        EXPECT_EQ(data()->getZhuangBanShangYi_LvXing(), step.top);
        EXPECT_EQ(data()->getZhuangBanXiaYi_LvXing(), step.bottom);
        // Only parts the step lists are checked; one left out is not claimed to be either shown or
        // hidden.
        for (const Shown& shown : step.parts) {
            EXPECT_EQ(view->part(shown.part)->isVisible(), shown.visible) << shown.part;
            if (shown.file) {
                EXPECT_EQ(view->part(shown.part)->getFileName(), shown.file) << shown.part;
            }
        }
    }
}

TEST(Composer, CoatsCutTheSleevesOfTheTravelTop) {
    Game game({"r_5/huanzhuang/ren/r_syqian_2.png", "r_5/huanzhuang/ren/r_syhou_2.png",
               "r_5/huanzhuang/ren/r_xy_1.png"});
    // These files are added after the boot, which is early enough because the coats are first put
    // on in the loop below.
    for (int coat : {1, 2, 3, 4, 5, 7, 8})
        for (const char* prefix : {"r_5/huanzhuang/ren/r_waitaoqian_", "r_5/huanzhuang/ren/r_waitaohou_"})
            game.resources.fill(prefix + std::to_string(coat) + ".png", garment());
    GirlView* view = game.view();
    data()->setZhuangBanShangYi_LvXing(2);
    // The top has to be on before the coats, since it is putting on a coat that cuts it here.
    composer()->addZhuangBanShangYi_LvXing(view, false);

    // Reads the uncut picture straight from its file, as something to compare the view's texture
    // with. EXPECT is used because an ASSERT can't stand in a function that returns a value.
    auto load = [](const char* file) {
        Image* image = Image::create();
        EXPECT_TRUE(image->initWithImageFile(file)) << file;
        return image;
    };
    const std::pair<const char*, Image*> tops[] = {{"shangyi", load("r_5/huanzhuang/ren/r_syqian_2.png")},
                                                   {"shangyi_hou", load("r_5/huanzhuang/ren/r_syhou_2.png")}};
    struct Case {
        int coat;
        int left, right;  // the columns kept: [left, right)
    };
    // The order shows that each cut starts from the whole picture: coat 2 removes columns 51 to 57
    // and coat 1, right after it, must have them back. Coats 3 and 0 cut nothing; their huge right
    // edge marks that, and coming last they show a cut top made whole again.
    const Case cases[] = {{2, 58, 253}, {1, 51, 215}, {4, 95, 208}, {5, 47, 252}, {7, 60, 233}, {8, 100, 192},
                          {3, 0, 100000}, {0, 0, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("coat " + std::to_string(c.coat));
        data()->setZhuangBanWaiTao_LvXing(c.coat);
        composer()->addZhuangBanWaiTao_LvXing(view, false);
        EXPECT_EQ(view->part("waitao")->isVisible(), c.coat > 0);
        EXPECT_EQ(view->part("waitao_hou")->isVisible(), c.coat > 0);
        for (const auto& [name, whole] : tops) {
            SCOPED_TRACE(name);
            Texture2D* texture = view->part(name)->getTexture();
            ASSERT_NE(texture, nullptr);
            // Taken for the rows marked with 100000. A picture narrower than a real right edge
            // would land here too and skip the column checks, so the tops need at least 253
            // columns.
            if (c.right > whole->getWidth()) {
                EXPECT_NE(view->part(name)->getFileName(), "") << "the whole picture, from its file";
                continue;
            }
            // Cut columns are transparent, kept ones as in the file (read back through the
            // texture's premultiplied words, so compared where that is exact: opaque pixels whole,
            // clear ones by their alpha).
            Image* shown = texture->newImage();
            ASSERT_EQ(shown->getWidth(), whole->getWidth());
            // The cut depends on the column alone, so a sample of rows will do (12 of them in a
            // picture 200 high), while each column is checked.
            for (int row = 0; row < shown->getHeight(); row += 17)
                for (int x = 0; x < shown->getWidth(); ++x) {
                    // For coat 2 column 57 is cut, 58 and 252 are kept, and 253 is cut again.
                    const bool kept = x >= c.left && x < c.right;
                    const Pixel file = at(whole, x, row);
                    if (!kept) {
                        // The colour bytes must be zero as well as the alpha, so nothing of the
                        // sleeve is left behind in a clear pixel.
                        ASSERT_EQ(at(shown, x, row), (Pixel{0, 0, 0, 0})) << "column " << x;
                    } else if (file[3] == 255) {
                        ASSERT_EQ(at(shown, x, row), file) << "column " << x;
                    } else if (file[3] == 0) {
                        ASSERT_EQ(at(shown, x, row)[3], 0) << "column " << x;
                    }
                }
        }
    }
    // Without a top there is nothing to cut.
    data()->setZhuangBanShangYi_LvXing(0);
    composer()->addZhuangBanShangYi_LvXing(view, false);
    // Coat 2 is one that cuts, so an unchanged top really comes from no top being worn.
    data()->setZhuangBanWaiTao_LvXing(2);
    const Texture2D* before = view->part("shangyi")->getTexture();
    composer()->addZhuangBanWaiTao_LvXing(view, false);
    // The same texture object, not just equal pixels: a cut would have put a new texture in its
    // place.
    EXPECT_EQ(view->part("shangyi")->getTexture(), before);
    EXPECT_FALSE(view->part("shangyi")->isVisible());
}

TEST(Composer, AViewWithoutTheGirlIsLoggedAndLeftAsItIs) {
    Game game;
    std::vector<std::string> lines;
    // The sink writes into the local `lines` by reference, so it must not stay installed longer
    // than that vector lives.
    auto old = Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    // A plain view without the node "nv" under which the composer looks for the girl.
    BaseView* empty = BaseView::create();
    // The sparkle is asked for as well, so this path too has to cope with there being no part to
    // start from.
    composer()->addZhuangBanXieZi(empty, true);
    composer()->onSaveFace(empty);
    composer()->addSaveFace(empty);
    composer()->addZhuangBanLianYiQun_LvXing(empty, false);
    // Put back before the checks, because a failing ASSERT leaves the test at once. Since `lines`
    // is destroyed before the game, anything logged while the game shuts down would otherwise
    // reach a dead vector.
    Log::setSink(old);
    EXPECT_EQ(data()->getSaveFace(), nullptr);
    // Stops here if nothing was logged, as the next check reads the first line.
    ASSERT_FALSE(lines.empty());
    // Only the first message is looked at, and it has to name the missing node.
    EXPECT_NE(lines[0].find("\"nv\""), std::string::npos) << lines[0];
}

}  // namespace

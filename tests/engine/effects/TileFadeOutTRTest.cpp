// The tile dissolve: tile sizes along the sweep, and what the grid node draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../render/RenderTestUtil.h"
#include "engine/director/Director.h"
#include "engine/effects/GridNode.h"
#include "engine/effects/TileFadeOutTR.h"
#include "engine/render/DisplayList.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;
using rendertest::pixelUp;

namespace {

// These tests check the tile dissolve from two sides, the scale it gives each tile over time and
// the pixels a scaled tile leaves on screen. The fixture puts a red layer inside a grid node that
// fills an 80 x 80 window. The first test runs the action on that node and reads tile scales back
// at chosen frames. The second sets scales by hand, without the action, and compares captures
// taken over a blue background.
class TileFadeOutTRFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        Director::getInstance()->setWinSize(Size(80, 80));
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        view = GridNode::create();
        view->setContentSize(Size(80, 80));
        view->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 80, 80));
        scene->addChild(view);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    Scene* scene = nullptr;
    GridNode* view = nullptr;
};
using TileFadeOutTRAction = TileFadeOutTRFixture;

TEST_F(TileFadeOutTRAction, TileSizesFollowTheSweepOnTheFrameClock) {
    view->runAction(TileFadeOutTR::create(1.5, 8, 8));
    struct Sample {
        int frames;  // since the action ran
        int col, row;
        float expected;
    };
    // r = ((i + j) / (t · 16))^6 with t = frames / 90.
    const Sample samples[] = {
        {45, 0, 0, 0.0f},                                  // bottom-left goes first
        {45, 4, 4, std::pow(8.0f / 8.0f, 6.0f)},           // t = 0.5: the diagonal i + j = 8 is whole
        {45, 2, 3, std::pow(5.0f / 8.0f, 6.0f)},
        {45, 7, 7, 1.0f},                                  // beyond the sweep: whole (capped)
        {90, 7, 7, std::pow(14.0f / 16.0f, 6.0f)},         // at the end the top-right tile remains
        {90, 3, 4, std::pow(7.0f / 16.0f, 6.0f)},
    };
    int done = 0;
    // The samples must stay sorted by frame, because each step advances only by the difference
    // from the last one. Samples that share a frame advance by 0.
    for (const Sample& s : samples) {
        Director::getInstance()->advanceFrames(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(testing::Message() << "frame " << s.frames << " tile " << s.col << "," << s.row);
        // At frame 45 the divisor is 0.5 · 16 = 8, so tile (7, 7) works out as (14 / 8)^6, about
        // 28.7. The cap turns such values into the 1 that means whole.
        EXPECT_NEAR(std::min(view->getTileScale(s.col, s.row), 1.0f), s.expected, 1e-4);
    }
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
}

TEST_F(TileFadeOutTRAction, ShrunkTilesShowTheBackgroundAroundThemAndWholeTilesStayExact) {
    Image* before = captureScene(80, 80, Color4B(0, 0, 255, 255));
    view->setGrid(2, 2);  // tiles of 40 x 40
    EXPECT_EQ(0, std::memcmp(captureScene(80, 80, Color4B(0, 0, 255, 255))->getData(), before->getData(),
                             before->getDataLen()));
    view->setTileScale(0, 0, 0.0f);  // bottom-left hidden
    view->setTileScale(1, 1, 0.5f);  // top-right 20 x 20 about its centre (60, 60)
    Image* image = captureScene(80, 80, Color4B(0, 0, 255, 255));
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    // pixelUp counts y from the bottom. The half-size tile covers 50 to 70 on both axes, so 51
    // falls inside it while 48 and 72 fall in the gap.
    EXPECT_EQ(pixelUp(image, 20, 20), blue);
    EXPECT_EQ(pixelUp(image, 20, 60), red);
    EXPECT_EQ(pixelUp(image, 60, 60), red);
    EXPECT_EQ(pixelUp(image, 51, 51), red);
    EXPECT_EQ(pixelUp(image, 48, 48), blue);
    EXPECT_EQ(pixelUp(image, 72, 72), blue);
}

// The grid's picture of the subtree is kept while the subtree draws the same (every frame of a
// dissolve draws the one picture) and made anew as soon as it draws anything else.
TEST_F(TileFadeOutTRAction, TheGridsPictureIsKeptWhileTheSubtreeDrawsTheSameAndRedrawnWhenItChanges) {
    view->setGrid(2, 2);
    auto pictureShown = [&] {
        DisplayList list;
        list.reset(80, 80);
        view->visit(list, AffineTransform::identity(), 1.0f);
        EXPECT_EQ(list.commands().size(), 4u);
        return list.commands().empty() ? 0 : list.commands()[0].contentId;
    };
    const uint64_t first = pictureShown();
    EXPECT_EQ(pictureShown(), first) << "nothing changed: the same picture";
    auto* layer = static_cast<LayerColor*>(view->getChildren()[0]);
    layer->setColor(Color3B(0, 255, 0));
    EXPECT_NE(pictureShown(), first) << "a new colour: a new picture";
    EXPECT_EQ(pixelUp(captureScene(80, 80, Color4B(0, 0, 255, 255)), 20, 60), Color4B(0, 255, 0, 255));
    const uint64_t green = pictureShown();
    layer->setPosition(10, 0);
    EXPECT_NE(pictureShown(), green) << "moved: a new picture";
    EXPECT_EQ(pixelUp(captureScene(80, 80, Color4B(0, 0, 255, 255)), 5, 60), Color4B(0, 0, 255, 255));
}

}  // namespace

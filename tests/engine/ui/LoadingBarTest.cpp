// The loading bar shows the filled part of its picture, from the left or from the right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <unistd.h>

#include "../render/RenderTestUtil.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LoadingBar.h"

using namespace engine;

namespace {

// Checks a LoadingBar by what it draws: each case renders the bar into an off-screen canvas and
// looks at which columns come out opaque. The fixture first writes a 100 x 10 picture, so one
// column stands for one percent. Bars are created from that file, and paintedColumns turns a bar
// into a list of column numbers for the cases to compare. Teardown empties the texture cache,
// resets the director and deletes the file, so no case inherits state from the one before.
class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        // A file of this process's own: ctest runs the cases of this suite in parallel processes.
        barFile = "/tmp/marivellonza-bar-" + std::to_string(::getpid()) + ".png";
        // A fatal failure here makes gtest skip the test body, so no case runs without its
        // picture.
        ASSERT_TRUE(rendertest::solidImage(100, 10, Color4B(0, 200, 0, 255))->saveToFile(barFile));
    }
    void TearDown() override {
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->resetForTests();
        AutoreleasePool::drain();
        std::remove(barFile.c_str());
    }
    // The columns of a 100 x 10 canvas that the bar (anchored at its lower left) paints.
    std::vector<int> paintedColumns(LoadingBar* bar) {
        // With the anchor at the lower left, picture column 0 lands on canvas column 0.
        bar->setAnchorPoint(Vec2(0, 0));
        PixmanCanvas canvas(100, 10);
        bar->visit(canvas, AffineTransform::identity(), 1.0f);
        Image* image = canvas.toImage();
        std::vector<int> columns;
        for (int x = 0; x < 100; ++x)
            if (rendertest::pixelUp(image, x, 5).a > 127) columns.push_back(x);
        return columns;
    }
    std::string barFile;
};

}  // namespace

TEST_F(LoadingBarTest, PercentSetsHowManyColumnsShow) {
    // The last two rows check clamping: -5 shows nothing and 130 shows all 100 columns.
    const struct { float percent; int columns; } cases[] = {{0, 0}, {50, 50}, {100, 100}, {-5, 0}, {130, 100}};
    for (const auto& c : cases) {
        LoadingBar* bar = LoadingBar::create(barFile, c.percent);
        const auto columns = paintedColumns(bar);
        EXPECT_EQ(static_cast<int>(columns.size()), c.columns) << c.percent;
        // front() on an empty vector is undefined, and the 0 and -5 rows give one.
        if (!columns.empty()) {
            EXPECT_EQ(columns.front(), 0) << c.percent;
        }
    }
    LoadingBar* bar = LoadingBar::create(barFile);
    EXPECT_STREQ(bar->getTypeName(), "LoadingBar");
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    // NaN fails every comparison, so a simple range check could let it through; it has to end up
    // as 0.
    bar->setPercent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bar->getPercent(), 0);
    bar->setPercent(250);
    EXPECT_EQ(bar->getPercent(), 100);
}

TEST_F(LoadingBarTest, RightDirectionFillsFromTheRightEdge) {
    LoadingBar* bar = LoadingBar::create(barFile, 30);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    const auto columns = paintedColumns(bar);
    ASSERT_EQ(columns.size(), 30u);
    // 30 percent from the right covers columns 100 - 30 = 70 to 99.
    EXPECT_EQ(columns.front(), 70);
    EXPECT_EQ(columns.back(), 99);
}

TEST_F(LoadingBarTest, MissingPictureDrawsNothingAndLoadTextureReplacesIt) {
    rendertest::LogCapture log;
    LoadingBar* bar = LoadingBar::create("r_none/jindu.png", 60);
    EXPECT_EQ(bar->getContentSize(), Size(0, 0));
    EXPECT_TRUE(paintedColumns(bar).empty());
    // Counted after the bar was both created and drawn, so drawing must not log the missing
    // picture again.
    EXPECT_EQ(log.lines.size(), 1u);
    bar->loadTexture(barFile);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));
    // The 60 percent given at creation survives the change of picture.
    EXPECT_EQ(paintedColumns(bar).size(), 60u);
}

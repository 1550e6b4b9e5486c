// Boxes of canvas pixels: which pixels a clip lets through, which a picture can touch, and the
// flip between canvas rows (y up) and frame rows (top first).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PixelBox.h"
#include "engine/render/PixmanCanvas.h"

using namespace engine;

TEST(PixelBox, AClipTakesThePixelsWhoseCentresLieInside) {
    struct Case {
        double lo, hi;
        int first, end;
    } const cases[] = {
        {10, 20, 10, 20},             // whole pixels
        {10.5, 20.5, 10, 20},         // edges through centres: the low one's pixel is in, the high one's out
        {10.5 + 5e-5, 20.5, 10, 20},  // an edge a rounding error past a centre keeps its pixel
        {10.6, 20.4, 11, 20},         // past the centre by more: the pixel is out
        {-3.2, 0.4, -3, 0},
    };
    for (const Case& c : cases) {
        const PixelBox box = PixelBox::centresWithin(c.lo, c.lo, c.hi, c.hi);
        EXPECT_EQ(box, (PixelBox{c.first, c.first, c.end, c.end})) << c.lo << " .. " << c.hi;
    }
    const PixelBox far = PixelBox::centresWithin(NAN, -1e30, 1e30, NAN).within(64, 32);
    EXPECT_EQ(far, (PixelBox{0, 0, 64, 0}));
}

TEST(PixelBox, APictureTouchesEveryPixelItsEdgesReachIntoCountedInCanvasRows) {
    // Frame rows 5.0 .. 7.5 from the top of a 100-pixel canvas are canvas rows 92 .. 94.
    const PixelBox box = PixelBox::touchedBy(10.2, 5.0, 20.000'000'1, 7.5, 100);
    EXPECT_EQ(box, (PixelBox{10, 92, 20, 95}));
    EXPECT_EQ(box.topRow(100), 5);
    EXPECT_EQ(box.bottomRow(100), 8);
    EXPECT_TRUE(PixelBox::touchedBy(3, 3, 3 + 1e-7, 3.5, 100).empty());  // thinner than the slack
}

#ifndef NDEBUG
TEST(PixelBoxDeathTest, PoppingAClipThatWasNeverPushedAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PixmanCanvas canvas(8, 8);
    canvas.pushClipBox({0, 0, 4, 4});
    canvas.popClip();
    EXPECT_DEATH(canvas.popClip(), "popClip without a pushClip");
}
#endif

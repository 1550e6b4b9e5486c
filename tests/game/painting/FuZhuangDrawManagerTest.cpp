// The garment crop: which columns of a picture stay, and the cropped picture on a sprite.
#include "painting/FuZhuangDrawManager.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/painting/PaintTestUtil.h"

using namespace engine;
using namespace painttest;

namespace {

// Each pixel records where it came from, red as 10 + x and green as the row, so a moved column
// would show. Red wraps to 0 at x = 246, so in a 300-wide picture it no longer identifies a
// column, while alpha stays 255 throughout.
Image* columns(int w, int h) {
    return makeImage(w, h, [](int x, int row) { return Pixel{uint8_t(10 + x), uint8_t(row), 99, 255}; });
}

TEST(FuZhuangDraw, KeepsTheColumnsFromCeilLeftToTruncRight) {
    // The kept range is ceil(left) to trunc(right), both held within 0 to 10: 2.5 and 7.9 give [3,
    // 7), columns 3 to 6. Equal ends mean nothing is kept.
    struct Case {
        const char* name;
        float left, right;
        int keptBegin, keptEnd;  // [begin, end) of a 10-wide picture
    };
    const Case cases[] = {
        {"left 0 and right at the width: unchanged", 0, 10, 0, 10},
        {"right beyond the width: unchanged", 0, 25.5f, 0, 10},
        {"a negative left keeps the left side", -3, 10, 0, 10},
        {"a whole band", 3, 7, 3, 7},
        {"a fractional left rounds up, a fractional right down", 2.5f, 7.9f, 3, 7},
        {"left at the width: all transparent", 10, 20, 10, 10},
        {"left beyond the width: all transparent", 14, 8, 10, 10},
        {"right at 0 or below: all transparent", 0, -2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // drawData changes the image in place, so each case needs a new one.
        Image* image = columns(10, 3);
        FuZhuangDrawManager::getInstance()->drawData(image, c.left, c.right);
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 10; ++x) {
                const bool kept = x >= c.keptBegin && x < c.keptEnd;
                // A dropped pixel must lose its colour as well as its alpha.
                EXPECT_EQ(at(image, x, row), kept ? (Pixel{uint8_t(10 + x), uint8_t(row), 99, 255}) : (Pixel{0, 0, 0, 0}))
                    << "column " << x << ", row " << row;
            }
    }
    AutoreleasePool::drain();
}

TEST(FuZhuangDraw, TheSpriteShowsTheCroppedPictureAndTheFileStaysWhole) {
    TempDir dir;
    const std::string file = dir.write("top.png", columns(300, 4));
    Sprite* top = Sprite::create();
    FuZhuangDrawManager::getInstance()->drawFuZhuang(top, file, 58, 253);
    ASSERT_NE(top->getTexture(), nullptr);
    Image* shown = top->getTexture()->newImage();
    // The right edge is exclusive: 253 keeps column 252 as the last, 195 columns in all.
    for (int x = 0; x < 300; ++x) EXPECT_EQ(at(shown, x, 2)[3], x >= 58 && x <= 252 ? 255 : 0) << "column " << x;
    // Cropping blanks columns without narrowing the picture, so the kept ones hold their place on
    // the sprite.
    EXPECT_EQ(top->getContentSize().width, 300);

    Sprite* again = Sprite::create();
    FuZhuangDrawManager::getInstance()->drawFuZhuang(again, file, 0, 300);
    // The first crop blanked column 10, so an opaque pixel here shows that nothing of that crop
    // carried over.
    EXPECT_EQ(at(again->getTexture()->newImage(), 10, 2)[3], 255) << "each call loads the file afresh";

    // The sprite still has the previous call's texture, so this checks that a failed load removes
    // it.
    FuZhuangDrawManager::getInstance()->drawFuZhuang(again, dir.path() + "/missing.png", 0, 300);
    EXPECT_EQ(again->getTexture(), nullptr) << "a missing picture leaves the part without one";
    // Nothing is expected of a null sprite except that the call returns.
    FuZhuangDrawManager::getInstance()->drawFuZhuang(nullptr, file, 0, 300);
    AutoreleasePool::drain();
}

}  // namespace

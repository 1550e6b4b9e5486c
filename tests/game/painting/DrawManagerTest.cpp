// Painting, byte by byte on small pictures: the footprint of a paint step, the pixel addressing,
// the three pixel rules, the texture rebuild and the canvas cache.
#include "painting/DrawManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "game/painting/PaintTestUtil.h"

using namespace engine;
using namespace painttest;

// gtest finds this printer by argument-dependent lookup, which does not search an unnamed
// namespace, so it has to stay outside the one below. It makes a failed footprint comparison
// readable.
void PrintTo(const DrawRect& r, std::ostream* os) {
    *os << (r.isDisc ? "disc" : "bar") << " x " << r.minX << ".." << r.maxX << " y " << r.minY << ".." << r.maxY
        << " centre (" << r.centerX << ", " << r.centerY << ")";
}

namespace {

// Bounds are inclusive on both sides. The centre is given separately because the distance rules
// measure from it, and it need not be the middle of the bounds.
DrawRect disc(int minX, int maxX, int minY, int maxY, int cx, int cy) { return {minX, maxX, minY, maxY, cx, cy, true}; }
DrawRect bar(int minX, int maxX, int minY, int maxY, int cx, int cy) { return {minX, maxX, minY, maxY, cx, cy, false}; }

// The painter is a single shared instance with caches, a last point and a call counter, so each
// test is bracketed by resets to keep one test's strokes out of the next.
class Painting : public ::testing::Test {
protected:
    void SetUp() override { ResetRegistry::resetAll(); }
    void TearDown() override {
        ResetRegistry::resetAll();
        // The tests release nothing they create; the pool is drained here, after the reset.
        AutoreleasePool::drain();
    }

    DrawManager* paint() { return DrawManager::getInstance(); }

    // A face part showing `file` at its natural size with its lower-left corner at the world
    // origin, so that world points are canvas points.
    Sprite* part(const std::string& file) {
        // The texture is made from an image loaded separately, not from the painter's cached
        // canvas. Both start with the same pixels, but a stroke on the canvas shows on the sprite
        // only after a texture rebuild.
        Image* image = Image::create();
        image->initWithImageFile(file);
        Sprite* sprite = Sprite::create();
        sprite->setTexture(Texture2D::createWithImage(image));
        sprite->setAnchorPoint({0, 0});
        return sprite;
    }

    // Makes the two files the current canvas and source, as a paint step does.
    void use(const std::string& canvas, const std::string& source) {
        // Both pictures come through the caches, so using the same path again continues on the
        // canvas as it was last left. A test that wants a fresh one calls clearDrawImage first.
        paint()->setInitImage(paint()->getInitImageIcon(canvas));
        paint()->setDrawImage(paint()->getDrawImageIcon(source));
    }

    // gtest builds a new fixture object for each test, so each gets its own directory. The paths
    // that write() returns serve as the cache keys.
    TempDir dir;
};

// ---- footprint --------------------------------------------------------------------------------------

struct FootprintCase {
    // The expected rectangles are listed in painting order, the disc first and then the bars from
    // the start of the move to its end, since the comparison is of ordered lists.
    const char* name;
    Vec2 from, to;
    DRAWTYPE type;
    bool isAuto;
    std::vector<DrawRect> rects;
};

// Take the move (10, 20) to (13, 21): the disc sits at the end, and four bars sit at x = 10, 11,
// 12, 13 with y = 20, 20.33, 20.67, 21, cut to 20, 20, 20, 21. A move under one unit gets the tall
// bar of a still finger even when it goes sideways.
TEST_F(Painting, FootprintIsTheDiscThenOneBarPerWholeUnitOfTheMove) {
    // Radius 2; copy bars reach 5 along the move, cover bars 0.
    const FootprintCase cases[] = {
        {"a still finger paints the disc and one bar at the start", {10.5f, 20.5f}, {10.5f, 20.5f}, DRAWTYPE_COPY, true,
         {disc(8, 12, 18, 22, 10, 20), bar(8, 12, 15, 25, 10, 20)}},
        {"without IsAuto only the disc", {0, 0}, {10.5f, 20.5f}, DRAWTYPE_COPY, false, {disc(8, 12, 18, 22, 10, 20)}},
        {"a sideways move under one unit adds one bar, at the start", {10, 20}, {10.6f, 20}, DRAWTYPE_COPY, true,
         {disc(8, 12, 18, 22, 10, 20), bar(8, 12, 15, 25, 10, 20)}},
        {"a mostly horizontal move: upright bars 11 wide, y following the slope", {10, 20}, {13, 21}, DRAWTYPE_COPY, true,
         {disc(11, 15, 19, 23, 13, 21), bar(5, 15, 18, 22, 10, 20), bar(6, 16, 18, 22, 11, 20),
          bar(7, 17, 18, 22, 12, 20), bar(8, 18, 19, 23, 13, 21)}},
        {"a move to the left samples from the start leftwards", {13.5f, 20}, {10.5f, 20}, DRAWTYPE_COPY, true,
         {disc(8, 12, 18, 22, 10, 20), bar(8, 18, 18, 22, 13, 20), bar(7, 17, 18, 22, 12, 20),
          bar(6, 16, 18, 22, 11, 20), bar(5, 15, 18, 22, 10, 20)}},
        {"a mostly vertical move downwards: lying bars 11 high", {10, 20}, {11, 17}, DRAWTYPE_COPY, true,
         {disc(9, 13, 15, 19, 11, 17), bar(8, 12, 15, 25, 10, 20), bar(8, 12, 14, 24, 10, 19),
          bar(8, 12, 13, 23, 10, 18), bar(9, 13, 12, 22, 11, 17)}},
        {"a diagonal of 45 degrees counts as vertical", {0, 0}, {2, 2}, DRAWTYPE_COPY, true,
         {disc(0, 4, 0, 4, 2, 2), bar(-2, 2, -5, 5, 0, 0), bar(-1, 3, -4, 6, 1, 1), bar(0, 4, -3, 7, 2, 2)}},
        {"cover bars are one pixel along the move", {0, 0}, {2, 0}, DRAWTYPE_COVER, true,
         {disc(0, 4, -2, 2, 2, 0), bar(0, 0, -2, 2, 0, 0), bar(1, 1, -2, 2, 1, 0), bar(2, 2, -2, 2, 2, 0)}},
        {"bounds truncate toward zero; the last sample falls short of the end", {-0.5f, -0.5f}, {2.2f, -0.5f},
         DRAWTYPE_COPY, true,
         {disc(0, 4, -2, 1, 2, 0), bar(-5, 4, -2, 1, 0, 0), bar(-4, 5, -2, 1, 0, 0), bar(-3, 6, -2, 1, 1, 0)}},
    };
    // In the last case the move is 2.7 long, so there are three samples at x = -0.5, 0.5 and 1.5,
    // none at 2.2. The first reaches from -5.5 to 4.5, which truncates to -5..4; rounding down
    // would give -6.
    for (const FootprintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Radius, type and IsAuto all shape the footprint, so they are set before decoding. The
        // list is emptied so that only this case's rectangles are compared.
        paint()->setRadius(2);
        paint()->setDrawType(c.type);
        paint()->setIsAuto(c.isAuto);
        paint()->drawRects().clear();
        paint()->decodeDrawImage(c.from, c.to);
        EXPECT_EQ(paint()->getDrawRects(), c.rects);
    }
}

TEST_F(Painting, AFastFingerPaintsAContinuousBandAcrossItsPath) {
    // A jump of 60 pixels in one move, radius 50 as on the makeup screens: every column the
    // finger passed over is painted 101 pixels high around the path.
    const std::string canvas = dir.write("canvas.png", solid(200, 160, {0, 0, 0, 0}));
    // The canvas has alpha 0 and the source alpha 255, so counting opaque pixels in a column
    // counts the painted ones.
    const std::string source = dir.write("source.png", solid(200, 160, {9, 9, 9, 255}));
    Sprite* face = part(canvas);
    // This sets the point from which the bars start; the drawImage call below supplies the end of
    // the move.
    paint()->onDrawBegan({40, 80});
    paint()->drawImage(face, {100, 80}, canvas, source, DRAWTYPE_COPY, 50, true);
    const Image* image = paint()->getInitImage();
    auto paintedIn = [image](int x) {
        int painted = 0;
        for (int row = 0; row < 160; ++row) painted += at(image, x, row)[3] == 255;
        return painted;
    };
    // Bars from 5 before the start to 5 past the end; the disc alone beyond that.
    for (int x = 35; x <= 105; ++x) EXPECT_EQ(paintedIn(x), 101) << "column " << x;
    // The first bar is centred on 40 and reaches 5 to the left, so column 35 is the first one
    // painted.
    EXPECT_EQ(paintedIn(34), 0);
    // At 49 from the centre a pixel is inside while dy * dy < 2500 - 2401 = 99, so dy runs from -9
    // to 9, which is 19 rows. At 50 the strict comparison lets none through.
    EXPECT_EQ(paintedIn(149), 19) << "the chord of the disc, 49 from its centre";
    EXPECT_EQ(paintedIn(150), 0);
    EXPECT_TRUE(paint()->getDrawRects().empty()) << "the footprint is emptied after the step";
}

// ---- pixel addressing -------------------------------------------------------------------------------

TEST_F(Painting, PixelYCountsRowsFromTheBottomWithYZeroBelowThePicture) {
    // 4 x 3 canvas: y = 3 is the top row (row 0), y = 1 the bottom row (row 2).
    const std::string canvas = dir.write("canvas.png", solid(4, 3, {1, 2, 3, 4}));
    // Every source pixel has its own colour, with x in the red byte and the row in the green one,
    // so a pixel copied from the wrong place is caught as well as one painted in the wrong place.
    const std::string source = dir.write("source.png", makeImage(4, 3, [](int x, int row) {
        return Pixel{uint8_t(100 + x), uint8_t(200 + row), 7, 255};
    }));
    struct Case {
        const char* name;
        DrawRect rect;
        // Rows here count from the top, while the rectangles count y from the bottom: row = 3 - y.
        std::set<std::pair<int, int>> painted;  // (x, row from the top)
    };
    // With y = 0 the row would be 3, whose offset 3 * 4 * 4 = 48 is exactly the length of the
    // picture's bytes, so nothing is touched. The disc of radius 1 keeps only its centre because a
    // neighbour's distance of 1 is not less than 1.
    const Case cases[] = {
        {"y = 0 touches nothing", bar(0, 3, 0, 0, 0, 0), {}},
        {"y = height is the top row", bar(0, 3, 3, 3, 0, 3), {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"y = 1 is the bottom row", bar(0, 3, 1, 1, 0, 1), {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"x = width is outside", bar(4, 6, 1, 3, 5, 2), {}},
        {"negative x and y are outside", bar(-3, -1, -3, 0, -2, -1), {}},
        {"above the top is outside", bar(0, 3, 4, 9, 1, 6), {}},
        {"a disc of radius 1 is its centre alone", disc(0, 2, 1, 3, 1, 2), {{1, 1}}},
        {"a large rectangle reaches every pixel",
         bar(-9, 9, -9, 9, 0, 0),
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloading the canvas from its file removes the previous case's pixels. In the first case
        // the canvas is not loaded yet, so the call does nothing and use() loads it.
        paint()->clearDrawImage(canvas);
        use(canvas, source);
        paint()->setRadius(1);
        // The rectangles are put in directly, past decodeDrawImage, so that bounds no real stroke
        // would give can be tried.
        paint()->drawRects() = {c.rect};
        paint()->drawCopyData();
        // Cases that paint nothing follow cases that paint, so a flag left over from an earlier
        // pass would fail here.
        EXPECT_EQ(paint()->getIsChanged(), !c.painted.empty());
        const Image* image = paint()->getInitImage();
        const Image* src = paint()->getDrawImage();
        // All twelve pixels are checked, including those that must keep the canvas colour.
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 4; ++x) {
                const bool painted = c.painted.count({x, row}) > 0;
                EXPECT_EQ(at(image, x, row), painted ? at(src, x, row) : (Pixel{1, 2, 3, 4})) << x << ", row " << row;
            }
    }
}

// ---- pixel rules ------------------------------------------------------------------------------------

TEST_F(Painting, CopyCoverAndClearRulesTruncateEachByte) {
    // 9 x 9, canvas (200, 100, 0, 255) everywhere, source (0, 50, 255, 128); points (x, y) are
    // canvas coordinates, so the pixel is row 9 - y.
    const Pixel c{200, 100, 0, 255}, d{0, 50, 255, 128};
    const std::string canvas = dir.write("canvas.png", solid(9, 9, c));
    const std::string source = dir.write("source.png", solid(9, 9, d));
    struct Case {
        const char* name;
        DRAWTYPE type;
        std::vector<DrawRect> rects;
        int x, y;
        Pixel expected;
    };
    // This bar covers the whole 9 x 9 picture, since y runs from 1 to 9. The disc below has the
    // same bounds but also applies the circle test with radius 4.
    const std::vector<DrawRect> overAll = {bar(0, 8, 1, 9, 4, 5)};
    const std::vector<DrawRect> brush = {disc(0, 8, 1, 9, 4, 5)};
    // Clear on the alpha byte gives 0.6 * 255 + 0.4 * 128 = 204.2, stored as 204; the second pass
    // starts from that 204 and gives 173.6, stored as 173. Cover with m = 3/4 gives 0.25 * 100 +
    // 0.75 * 50 = 62.5 on the green byte, stored as 62.
    const Case cases[] = {
        {"copy takes the source", DRAWTYPE_COPY, overAll, 2, 3, d},
        {"copy twice is copy once", DRAWTYPE_COPY, {overAll[0], overAll[0]}, 2, 3, d},
        {"clear: 0.6 c + 0.4 d", DRAWTYPE_CLEAR, overAll, 2, 3, {120, 80, 102, 204}},
        {"clear under two rectangles acts twice", DRAWTYPE_CLEAR, {overAll[0], overAll[0]}, 2, 3, {72, 68, 163, 173}},
        {"cover at the centre takes the source", DRAWTYPE_COVER, brush, 4, 5, d},
        {"cover at a diagonal distance 1.4 (e = 1, m = 3/4)", DRAWTYPE_COVER, brush, 5, 6, {50, 62, 191, 159}},
        {"cover 3 along the centre's row (m = 1/4)", DRAWTYPE_COVER, brush, 7, 5, {150, 87, 63, 223}},
        {"cover at distance 3.6 truncates to e = 3", DRAWTYPE_COVER, brush, 6, 8, {150, 87, 63, 223}},
        {"cover leaves the circle's edge alone", DRAWTYPE_COVER, brush, 4, 9, c},
        {"a plain bar weighs by the distance from its centre", DRAWTYPE_COVER, overAll, 7, 5, {150, 87, 63, 223}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Without this reload the cases would build on each other, because cover and clear depend
        // on the bytes already there.
        paint()->clearDrawImage(canvas);
        use(canvas, source);
        paint()->setRadius(4);
        paint()->drawRects() = k.rects;
        // The pass is called directly, so the type set by setDrawType plays no part in this test.
        switch (k.type) {
            case DRAWTYPE_COPY: paint()->drawCopyData(); break;
            case DRAWTYPE_COVER: paint()->drawCoverData(); break;
            case DRAWTYPE_CLEAR: paint()->drawClearData(); break;
        }
        EXPECT_EQ(at(paint()->getInitImage(), k.x, 9 - k.y), k.expected);
    }
}

// The three passes as the rules read: every rectangle in order, x outer, y inner, each pixel
// that passes the tests gets the rule. The passes must give exactly these bytes.
struct LiteralPass {
    // This is a copy, so the expected result can be computed without touching the painter's own
    // canvas.
    std::vector<uint8_t> canvas;
    // A reference member keeps a temporary alive only when the struct is initialised with braces
    // as an aggregate, as the test below does. Adding a constructor would leave it dangling.
    const std::vector<uint8_t>& source;
    int w, h, r;
    bool changed = false;

    void run(DRAWTYPE type, const std::vector<DrawRect>& rects) {
        // The shorter of the two buffers bounds the pass. Both lengths are multiples of 4, so an
        // offset below the limit leaves room for all four bytes.
        const long limit = long(std::min(canvas.size(), source.size()));
        for (const DrawRect& rect : rects)
            for (long x = rect.minX; x <= rect.maxX; ++x)
                for (long y = rect.minY; y <= rect.maxY; ++y) {
                    // y = 0 passes the range test but points one row below the picture, so the
                    // limit is what rejects it. The offset can be negative when x or y is out of
                    // range, and is used only after those tests.
                    const long offset = ((h - y) * w + x) * 4;
                    if (x < 0 || x > w - 1 || y < 0 || y > h || offset >= limit) continue;
                    const float dx = float(x - rect.centerX), dy = float(y - rect.centerY);
                    // The comparison is strict, so a pixel exactly at the radius stays unpainted.
                    // Bars skip this test and fill their whole rectangle.
                    if (rect.isDisc && !(dx * dx + dy * dy < float(r) * float(r))) continue;
                    // This is the distance from the centre in whole pixels, rounded down: 2 across
                    // and 3 up is 3.6, so e = 3. With r = 4 that gives a weight m of 1/4, while
                    // the centre gets 1.
                    int e = 0;
                    if (x == rect.centerX) e = int(std::labs(y - rect.centerY));
                    else if (y == rect.centerY) e = int(std::labs(x - rect.centerX));
                    else e = int(std::sqrt(double(dx) * dx + double(dy) * dy));
                    const float m = float(r - e) / float(r);
                    // A rectangle wider than the brush (never made by a paint step) gives weights
                    // outside 0..1; the bytes are then held to 0..255.
                    auto store = [](float v) { const int t = int(v); return uint8_t(t < 0 ? 0 : t > 255 ? 255 : t); };
                    for (int i = 0; i < 4; ++i) {
                        // The canvas byte is changed in place, so where rectangles overlap the
                        // next one works on the result of the last. That is why the order of
                        // rectangles matters for cover and clear but not for copy.
                        uint8_t& cb = canvas[std::size_t(offset + i)];
                        const uint8_t db = source[std::size_t(offset + i)];
                        if (type == DRAWTYPE_COPY) cb = db;
                        else if (type == DRAWTYPE_COVER) cb = store((1 - m) * cb + m * db);
                        else cb = store(0.6f * cb + 0.4f * db);
                    }
                    // The flag means that a pixel was visited, even if its bytes came out the
                    // same.
                    changed = true;
                }
    }
};

TEST_F(Painting, PassesGiveTheBytesOfTheRulesAppliedPixelByPixel) {
    // The footprints of random paint steps, and random discs and bars, partly off the picture,
    // over random bytes. Some rounds add a comb of
    // thin bars (more separate runs on a row than the copy pass keeps track of); the last rounds
    // use a source shorter than the canvas, which paints only where both have bytes.
    std::mt19937 random(5);
    // The seed is fixed so that a failing round can be run again, and the small picture lets many
    // rectangles hang over its edges.
    const int w = 23, h = 17;
    const std::string canvas = dir.write("canvas.png", noise(w, h, 1));
    const std::string source = dir.write("source.png", noise(w, h, 2));
    // The width is the same, so the rows still line up from the top: the source has bytes for the
    // upper 11 rows and none for the lower 6.
    const std::string shortSource = dir.write("short.png", noise(w, h - 6, 3));
    // Both ends are included, hence the + 1.
    auto coord = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    for (int round = 0; round < 300; ++round) {
        // The type repeats every three rounds and the kind of footprint every two, so each rule
        // meets both real strokes and arbitrary rectangles.
        const DRAWTYPE type = DRAWTYPE(round % 3);
        const bool mismatched = round >= 270;
        const int r = coord(1, 9);
        std::vector<DrawRect> rects;
        if (round % 2 == 0) {
            // The footprint of a paint step from one random point to another.
            const auto point = [&] { return Vec2(float(coord(-300, w * 10 + 300)) / 10, float(coord(-300, h * 10 + 300)) / 10); };
            // Every eighth round uses a very small brush instead of r. Type and IsAuto must be set
            // before decoding because the bars depend on them.
            paint()->setRadius(round % 8 == 0 ? coord(0, 2) : r);
            paint()->setDrawType(type);
            paint()->setIsAuto(true);
            paint()->drawRects().clear();
            paint()->decodeDrawImage(point(), point());
            // The list is copied out so that it can be extended below and given to both the
            // literal pass and the painter.
            rects = paint()->getDrawRects();
        }
        // Even rounds start at 0 and skip this loop, as they already have a stroke. The half sizes
        // are drawn independently of r, so these rectangles can be wider than the brush.
        for (int i = round % 2 == 0 ? 0 : coord(1, 12); i > 0; --i) {
            const int cx = coord(-8, w + 8), cy = coord(-8, h + 8);
            const int hx = coord(0, 9), hy = coord(0, 9);
            rects.push_back({cx - hx, cx + hx, cy - hy, cy + hy, cx, cy, random() % 2 == 0});
        }
        // This adds twelve bars of one column each, at x = 0, 2 and so on to 22, with an unpainted
        // column between neighbours.
        if (round % 10 == 9)
            for (int x = 0; x < w; x += 2) rects.push_back(bar(x, x, 0, h, x, 3));
        // The list is replaced here, not extended, so that no random rectangle can bridge columns
        // 9 to 11, the gap between the disc and the first bar.
        if (round % 10 == 5) {
            // A disc beside a short chain of bars: two separate runs on a row.
            rects = {disc(0, 8, 2, 10, 4, 6)};
            for (int i = 0; i < 5; ++i) rects.push_back(bar(12 + i, 14 + i, 1 + i / 2, 12 + i / 2, 13 + i, 6));
        }
        SCOPED_TRACE("round " + std::to_string(round));
        // The canvas goes back to its file first, so a round's result does not depend on the
        // earlier ones.
        paint()->clearDrawImage(canvas);
        use(canvas, mismatched ? shortSource : source);
        // Only the rounds divisible by 8 skip this, which keeps the small radius that their
        // footprint was made with. The radius is then read back so that both passes use the same
        // one.
        if (round % 2 != 0 || round % 8 != 0) paint()->setRadius(r);
        const int radius = paint()->getRadius();
        const Image* current = paint()->getInitImage();
        const Image* src = paint()->getDrawImage();
        // The bytes must be copied before the painter's pass runs, as that pass changes this same
        // image.
        LiteralPass expected{std::vector<uint8_t>(current->getData(), current->getData() + current->getDataLen()),
                             std::vector<uint8_t>(src->getData(), src->getData() + src->getDataLen()), w, h, radius};
        expected.run(type, rects);
        paint()->drawRects() = rects;
        if (type == DRAWTYPE_COPY) paint()->drawCopyData();
        if (type == DRAWTYPE_COVER) paint()->drawCoverData();
        if (type == DRAWTYPE_CLEAR) paint()->drawClearData();
        ASSERT_EQ(paint()->getIsChanged(), expected.changed);
        // The whole buffer is compared, so a stray write outside the rectangles fails too. The
        // assertion stops at the first bad round.
        ASSERT_EQ(0, std::memcmp(current->getData(), expected.canvas.data(), expected.canvas.size()));
    }
}

// ---- the texture ------------------------------------------------------------------------------------

TEST_F(Painting, TextureIsRebuiltOnTheThirdCallOnlyWhenThatCallWrotePixels) {
    const std::string canvas = dir.write("canvas.png", solid(40, 40, {0, 0, 0, 0}));
    const std::string source = dir.write("source.png", solid(40, 40, {255, 0, 0, 255}));
    Sprite* face = part(canvas);
    // The second point is far outside the 40 x 40 picture, so a call there counts as a call but
    // writes no pixels.
    const Vec2 on{20, 20}, off{500, 500};
    struct Step {
        Vec2 point;
        bool rebuilds;
        int lockNum;
    };
    // The counter goes up on each call and returns to 0 only on a rebuild. Calls 6 and 7 take it
    // to 3 and 4 without one, so call 8 rebuilds at once instead of waiting for two more.
    const Step steps[] = {
        {on, false, 1},  {on, false, 2},  {on, true, 0},    // the first two calls never rebuild
        {on, false, 1},  {on, false, 2},  {off, false, 3},  // the third wrote nothing
        {off, false, 4}, {on, true, 0},                     // the next call that writes does
        {on, false, 1},  {on, false, 2},  {on, true, 0},
    };
    // The content id tells a rebuild apart whether the texture was replaced or updated in place;
    // comparing pointers would miss the second kind.
    uint64_t content = face->getTexture()->getContentId();
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("call " + std::to_string(++index));
        paint()->onDrawBegan(step.point);  // no bars: each call paints only its disc
        paint()->drawImage(face, step.point, canvas, source, DRAWTYPE_COPY, 5, false);
        EXPECT_EQ(face->getTexture()->getContentId() != content, step.rebuilds);
        EXPECT_EQ(paint()->getDrawLockNum(), step.lockNum);
        content = face->getTexture()->getContentId();
    }
    Image* shown = face->getTexture()->newImage();
    EXPECT_EQ(at(shown, 20, 20), (Pixel{255, 0, 0, 255})) << "the rebuilt texture shows the canvas";
}

TEST_F(Painting, RebuiltTexturesShowTheCanvasExactlyWhetherMadeAnewOrUpdated) {
    // Random strokes over a face part whose texture is rebuilt in place most of the time; each
    // rebuild must show the same pixels, spans and opacity as a texture made from the canvas.
    const int w = 120, h = 90;
    // The left half starts opaque and the right half transparent, so both the row spans and the
    // opacity can change as strokes land.
    const std::string canvas = dir.write("canvas.png", makeImage(w, h, [](int x, int row) {
        return Pixel{uint8_t(x), uint8_t(row), 40, uint8_t(x < 60 ? 255 : 0)};
    }));
    const std::string source = dir.write("source.png", noise(w, h, 9));
    const std::string opaque = dir.write("opaque.png", solid(w, h, {10, 20, 30, 255}));
    Sprite* face = part(canvas);
    std::mt19937 random(3);
    int rebuilds = 0, inPlace = 0;
    Texture2D* previous = face->getTexture();
    for (int i = 0; i < 400; ++i) {
        // After this the texture still holds strokes that the canvas has lost, so the next rebuild
        // must bring over more than the pixels just painted.
        if (i % 97 == 96) paint()->clearDrawImage(canvas);  // the sprite keeps its texture
        // Points range from about 20 units outside the 120 x 90 picture on each side, so strokes
        // enter and leave it.
        const Vec2 p(float(int(random() % 160)) - 20 + 0.25f, float(int(random() % 130)) - 20 + 0.75f);
        // Between these calls each step continues from the last point, which gives long chains of
        // bars; every thirteenth call starts a new stroke.
        if (i % 13 == 0) paint()->onDrawBegan(p);
        const uint64_t before = face->getTexture()->getContentId();
        paint()->drawImage(face, p, canvas, i % 50 < 25 ? source : opaque, DRAWTYPE(i % 3), int(random() % 12), true);
        // The same id means that this call did not rebuild, and the texture may then rightly lag
        // behind the canvas.
        if (face->getTexture()->getContentId() == before) continue;
        ++rebuilds;
        // The same pointer with a new content id means that the texture was updated in place.
        inPlace += face->getTexture() == previous;
        previous = face->getTexture();
        // The reference is built from the full canvas at this moment, so any region that an update
        // left out shows up as a difference.
        Texture2D* fresh = Texture2D::createWithImage(paint()->getInitImage());
        ASSERT_EQ(0, std::memcmp(face->getTexture()->getPremultipliedPixels(), fresh->getPremultipliedPixels(),
                                 std::size_t(w) * h * 4)) << "call " << i;
        ASSERT_EQ(face->getTexture()->isOpaque(), fresh->isOpaque());
        for (int y = 0; y < h; ++y) {
            ASSERT_EQ(face->getTexture()->rowBegin(y), fresh->rowBegin(y)) << "row " << y;
            ASSERT_EQ(face->getTexture()->rowEnd(y), fresh->rowEnd(y)) << "row " << y;
        }
    }
    // A rebuild needs at least three calls, so 400 calls allow 133 at most. The lower bound keeps
    // the test from passing with hardly anything compared.
    EXPECT_GT(rebuilds, 60);
    EXPECT_GT(inPlace, rebuilds / 2) << "after the first, rebuilds update the sprite's own texture";
}

TEST_F(Painting, ATextureSharedWithAnotherSpriteIsReplacedNotChanged) {
    const std::string canvas = dir.write("canvas.png", solid(30, 30, {0, 0, 0, 0}));
    const std::string source = dir.write("source.png", solid(30, 30, {0, 0, 255, 255}));
    Sprite* face = part(canvas);
    // Three calls are needed because only the third rebuilds the texture.
    for (int i = 0; i < 3; ++i) paint()->drawImage(face, {15, 15}, canvas, source, DRAWTYPE_COPY, 3, false);
    Texture2D* painted = face->getTexture();
    Sprite* copy = Sprite::createWithTexture(painted);  // say, a picture of the face elsewhere
    const uint64_t copyContent = painted->getContentId();
    // The second set of three brings on another rebuild, now while two sprites hold the texture.
    // Updating it in place would change the other sprite's picture as well.
    for (int i = 0; i < 3; ++i) paint()->drawImage(face, {5, 5}, canvas, source, DRAWTYPE_COPY, 3, false);
    EXPECT_NE(face->getTexture(), painted);
    EXPECT_EQ(copy->getTexture()->getContentId(), copyContent) << "the other sprite keeps what it showed";
}

// ---- the canvas cache -------------------------------------------------------------------------------

TEST_F(Painting, CanvasesKeepTheirStrokesUntilClearedFromTheirFile) {
    const std::string brows = dir.write("brows.png", solid(20, 20, {0, 0, 0, 0}));
    const std::string lips = dir.write("lips.png", solid(20, 20, {0, 0, 0, 0}));
    const std::string brown = dir.write("brown.png", solid(20, 20, {90, 60, 30, 255}));
    const std::string red = dir.write("red.png", solid(20, 20, {220, 20, 60, 255}));
    Sprite* browPart = part(brows);
    Sprite* lipPart = part(lips);

    // Starting the stroke at the painted point makes the move zero long, so only the disc and one
    // bar land there.
    paint()->onDrawBegan({5, 5});
    paint()->drawImage(browPart, {5, 5}, brows, brown, DRAWTYPE_COPY, 3, true);
    // The pointer is kept to show later that the cache still hands out the same object, and not a
    // reloaded copy.
    Image* browCanvas = paint()->getInitImage();
    paint()->onDrawEnd();
    // Another part and another stroke later: the first canvas is the same image, still painted.
    paint()->onDrawBegan({10, 10});
    paint()->drawImage(lipPart, {10, 10}, lips, red, DRAWTYPE_COPY, 3, true);
    // Without a new start, the bars would run from (10, 10), where the other part was last
    // painted.
    paint()->onDrawBegan({15, 15});
    paint()->drawImage(browPart, {15, 15}, brows, brown, DRAWTYPE_COPY, 3, true);
    EXPECT_EQ(paint()->getInitImage(), browCanvas);
    // The canvas is 20 high, so y = 5 is row 15 and y = 15 is row 5.
    EXPECT_EQ(at(browCanvas, 5, 15), (Pixel{90, 60, 30, 255}));
    EXPECT_EQ(at(browCanvas, 15, 5), (Pixel{90, 60, 30, 255}));
    // Canvases and sources are cached apart. Brown was used twice but is stored once, which leaves
    // two entries on each side.
    EXPECT_EQ(paint()->getInitImageIcons().size(), 2u);
    EXPECT_EQ(paint()->getDrawImageIcons().size(), 2u);

    const uint64_t shown = browPart->getTexture()->getContentId();
    paint()->clearDrawImage("never/painted.png");
    EXPECT_EQ(paint()->getInitImageIcons().size(), 2u) << "clearing a path never loaded loads nothing";
    // The reload fills the existing image, so pointers already held, such as browCanvas, remain
    // valid and see the clean pixels.
    paint()->clearDrawImage(brows);
    EXPECT_EQ(paint()->getInitImageIcon(brows), browCanvas) << "reloaded in place";
    EXPECT_EQ(at(browCanvas, 5, 15), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(browCanvas, 15, 5), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(browPart->getTexture()->getContentId(), shown) << "the sprite keeps its picture until told";
    const Image* lipCanvas = paint()->getInitImageIcon(lips);
    EXPECT_EQ(at(lipCanvas, 10, 10), (Pixel{220, 20, 60, 255})) << "other canvases keep theirs";

    paint()->drawImageAll(lips, brown);
    // The corner lies outside the stroke at (10, 10), so brown there shows that the whole picture
    // was replaced. The canvas is still cached under its own path.
    EXPECT_EQ(at(lipCanvas, 0, 0), (Pixel{90, 60, 30, 255})) << "reloaded from the other file";
    {
        std::vector<std::string> lines;
        auto old = Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
        paint()->drawImageAll(lips, dir.path() + "/missing.png");
        // The sink writes into a vector local to this block, so the old one has to be back before
        // the block ends.
        Log::setSink(old);
        EXPECT_EQ(at(lipCanvas, 0, 0), (Pixel{90, 60, 30, 255})) << "a file that cannot be read wipes nothing";
        ASSERT_FALSE(lines.empty());
        // The message has to name the canvas that could not be refilled, not just the missing
        // file.
        EXPECT_NE(lines.back().find("lips.png"), std::string::npos) << lines.back();
    }
}

TEST_F(Painting, MissingFilesMismatchedSizesAndANullSpritePaintNothingWrong) {
    const std::string canvas = dir.write("canvas.png", solid(20, 20, {1, 1, 1, 1}));
    const std::string source = dir.write("source.png", solid(20, 20, {200, 200, 200, 255}));
    const std::string missing = dir.path() + "/missing.png";
    Sprite* face = part(canvas);
    std::vector<std::string> lines;
    auto old = Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    const uint64_t shown = face->getTexture()->getContentId();
    // Six calls go well past the third-call threshold, so an unchanged texture below cannot be put
    // down to the rebuild being held back.
    for (int i = 0; i < 6; ++i) paint()->drawImage(face, {10, 10}, missing, source, DRAWTYPE_COPY, 5, true);
    for (int i = 0; i < 6; ++i) paint()->drawImage(face, {10, 10}, canvas, missing, DRAWTYPE_COPY, 5, true);
    Log::setSink(old);
    EXPECT_EQ(face->getTexture()->getContentId(), shown);
    // The failed load is remembered as an empty image under its path, which is why later moves
    // neither try the file again nor log again.
    EXPECT_TRUE(paint()->getInitImageIcon(missing)->isEmpty()) << "cached empty";
    EXPECT_EQ(at(paint()->getInitImageIcon(canvas), 10, 10), (Pixel{1, 1, 1, 1}));
    int mentions = 0;
    for (const std::string& line : lines) mentions += line.find("missing.png") != std::string::npos;
    // The file is missing once as a canvas and once as a source, and the two caches each report
    // it.
    EXPECT_EQ(mentions, 2) << "each missing file is logged once, not on every move";

    // A source of another size paints only where both pictures have pixels, and says so once.
    const std::string small = dir.write("small.png", solid(20, 8, {200, 200, 200, 255}));
    lines.clear();
    old = Log::setSink([&](const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    for (int i = 0; i < 3; ++i) paint()->drawImage(face, {10, 10}, canvas, small, DRAWTYPE_COPY, 5, false);
    Log::setSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("paint: source \"" + small + "\" is 20 x 8"), std::string::npos) << lines[0];
    // Row 7 is the last one the small source has bytes for. It is y = 13, only 3 above the centre,
    // so the disc of radius 5 covers it.
    EXPECT_EQ(at(paint()->getInitImageIcon(canvas), 10, 7), (Pixel{200, 200, 200, 255})) << "inside the small one";
    // Row 10 is the disc's own centre, but its bytes begin at 10 * 20 * 4 = 800, past the source's
    // 640.
    EXPECT_EQ(at(paint()->getInitImageIcon(canvas), 10, 10), (Pixel{1, 1, 1, 1})) << "beyond its bytes";
    paint()->clearDrawImage(canvas);

    // The start differs from the point given to drawImage, so a step that stored its end point
    // would be noticed.
    paint()->onDrawBegan({3, 4});
    paint()->drawImage(nullptr, {10, 10}, canvas, source, DRAWTYPE_COPY, 5, true);
    EXPECT_EQ(paint()->getLastPoint(), Vec2(3, 4)) << "a null sprite does not even move the last point";
    EXPECT_EQ(at(paint()->getInitImageIcon(canvas), 10, 10), (Pixel{1, 1, 1, 1}));
}

}  // namespace

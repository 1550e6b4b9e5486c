// Tinted pictures (particles, sparkles), turned or upright, come out as pixman's general path
// drew them: the same bilinear sample, tint and blend, within a step or two of rounding per channel;
// and the sprite loop's fast row gives the bytes of its plain one, however a row is split.
#include <gtest/gtest.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/TintedSprite.h"

using namespace engine;

namespace {

// Draws small generated pictures onto a patterned frame and compares the pixels with a second way
// of drawing them. The first test sends a disc through PixmanCanvas::drawTexture and builds the
// reference with pixman calls, allowing a small difference per channel. The second fills a
// TintedSprite by hand, takes drawRowPlain as the truth, and requires drawRow and drawRows to
// match it bit for bit in the tested pixel loops. Both sides of a comparison must start from the
// same fillBackdrop pixels, since blending reads what is already there.
constexpr int kW = 64, kH = 48;

// A soft disc whose colour changes across it, on transparent corners: rims, empty texels and
// every channel differ.
Texture2D* discTexture() {
    // Alpha falls with the distance from the centre at 7.5, 7.5. Texel (7, 7) clamps to 255, the
    // middle of an edge keeps about 66, and a corner, at d = 1.33, clamps to 0. The colour ramps
    // stay inside a byte: red ends at 120, green at 230, blue at 130.
    constexpr int n = 16;
    Image* image = Image::create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            uint8_t* p = image->getData() + (y * n + x) * 4;
            p[0] = uint8_t(255 - x * 9);
            p[1] = uint8_t(80 + y * 10);
            p[2] = uint8_t(40 + x * 6);
            p[3] = uint8_t(255.0f * std::clamp(1.2f - d, 0.0f, 1.0f));
        }
    return Texture2D::createWithImage(image);
}

void fillBackdrop(uint32_t* pixels) {
    // Opaque, with red and green repeating every 200 and 97 pixels. Neither period divides the row
    // width of 64, so neighbouring rows differ and a shifted row would show.
    for (int i = 0; i < kW * kH; ++i) pixels[i] = 0xFF000000u | uint32_t((i * 37) % 200) << 16 | uint32_t(i % 97) << 8 | 60u;
}

TEST(TintedSprite, TintedPicturesMatchPixmansGeneralPath) {
    struct Case {
        std::string what;
        BlendMode blend;
        float degrees, scale;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {"added, turned and enlarged", BlendMode::Additive, 33, 2.3f, 255, {255, 190, 180}},
        {"added, faded, turned and shrunk", BlendMode::Additive, -71, 0.7f, 140, {255, 140, 200}},
        {"source-over, turned", BlendMode::Normal, 115, 1.6f, 210, {90, 255, 40}},
        // Upright sparkles pulse in size: the same loop draws them.
        {"added, upright and enlarged", BlendMode::Additive, 0, 1.37f, 230, {255, 220, 120}},
        {"source-over, faded, upright and shrunk", BlendMode::Normal, 0, 0.61f, 120, {200, 255, 90}},
    };
    Texture2D* texture = discTexture();
    const int n = texture->getPixelsWide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float rad = c.degrees * 3.14159265f / 180, cs = std::cos(rad), sn = std::sin(rad);
        const float size = n * c.scale;
        // The matrix holds the turn and a fractional offset, so samples fall between texels; the
        // enlargement reaches drawTexture through the size instead.
        const AffineTransform toWindow{cs, sn, -sn, cs, 30.3f, 20.6f};
        PixmanCanvas canvas(kW, kH);
        fillBackdrop(const_cast<uint32_t*>(canvas.getPixels()));
        canvas.drawTexture(texture, Rect(0, 0, float(n), float(n)), toWindow, Size(size, size), c.opacity, c.tint, c.blend);

        // The reference: picture pixels (y down) -> content (y up) -> frame (y down), inverted.
        std::vector<uint32_t> reference(std::size_t(kW) * kH);
        fillBackdrop(reference.data());
        // Content y is size - s * py for picture row py, which puts the minus signs in the second
        // column and the size terms in the third. For the upright case at 1.37, size is 21.92 and
        // the picture's top row starts at 48 - (21.92 + 20.6) = 5.48.
        const double s = double(size) / n;
        pixman_f_transform forward, inverse;
        pixman_f_transform_init_identity(&forward);
        forward.m[0][0] = toWindow.a * s;
        forward.m[0][1] = -toWindow.c * s;
        forward.m[0][2] = toWindow.c * size + toWindow.tx;
        forward.m[1][0] = -toWindow.b * s;
        forward.m[1][1] = toWindow.d * s;
        forward.m[1][2] = kH - (toWindow.d * size + toWindow.ty);
        // Pixman walks the destination and asks where each pixel lies in the source, so it needs
        // the inverse.
        ASSERT_TRUE(pixman_f_transform_invert(&inverse, &forward));
        pixman_transform fixed;
        pixman_transform_from_pixman_f_transform(&fixed, &inverse);
        // Pixman works directly in these buffers, so both must outlive the images; its strides are
        // in bytes.
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reference.data(), kW * 4);
        pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, n,
                                                       const_cast<uint32_t*>(texture->getPremultipliedPixels()), n * 4);
        pixman_image_set_transform(src, &fixed);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        auto color = [](unsigned r, unsigned g, unsigned b, unsigned a) {
            // Pixman colours have 16 bits per channel, and 255 * 257 = 65535 maps full to full.
            return pixman_color_t{uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
        };
        // Source-over takes two passes: the backdrop is first scaled by one minus the source alpha
        // times the opacity, then the tinted source is added. Additive blending leaves the
        // backdrop whole and needs just the second pass.
        const unsigned o = c.opacity;
        if (c.blend == BlendMode::Normal) {
            const pixman_color_t alpha = color(0, 0, 0, o);
            pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
            pixman_image_unref(mask);
        }
        // The tint is premultiplied by the opacity with rounding: green 140 at opacity 140 gives
        // (19600 + 127) / 255 = 77.
        const pixman_color_t tint = color((c.tint.r * o + 127) / 255, (c.tint.g * o + 127) / 255, (c.tint.b * o + 127) / 255, o);
        pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
        // Each channel of the mask now scales its own channel of the source; otherwise the mask's
        // alpha alone would count and the tint would be lost.
        pixman_image_set_component_alpha(mask, true);
        pixman_image_composite32(PIXMAN_OP_ADD, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
        pixman_image_unref(mask);
        pixman_image_unref(src);
        pixman_image_unref(dst);

        int worst = 0, changed = 0;
        std::vector<uint32_t> backdrop(std::size_t(kW) * kH);
        fillBackdrop(backdrop.data());
        for (int i = 0; i < kW * kH; ++i) {
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((canvas.getPixels()[i] >> shift) & 0xFF) - int((reference[i] >> shift) & 0xFF)));
            changed += reference[i] != backdrop[i];
        }
        EXPECT_LE(worst, 2);
        // Guards against two untouched frames agreeing. At scale 2.3 the reference must change
        // more than 36.8 * 36.8 / 4, so over 338 pixels.
        EXPECT_GT(changed, int(size * size / 4)) << "the picture was drawn";
    }
}

// An odd-sized picture with texels other than 0 on every edge (so the taps past the edges
// matter), an empty row, rows that start late and end early, and an empty corner.
Texture2D* raggedTexture() {
    constexpr int w = 13, h = 11;
    Image* image = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->getData() + (y * w + x) * 4;
            // Row 4 is empty, row 7 is filled from x 5 to 9, and six texels are missing at the top
            // left. Filled texels have an alpha of at least 40.
            const bool empty = y == 4 || (y == 7 && (x < 5 || x > 9)) || (x + y < 3);
            p[0] = uint8_t(30 + x * 17);
            p[1] = uint8_t(250 - y * 19);
            p[2] = uint8_t((x * y * 23) % 256);
            p[3] = empty ? 0 : uint8_t(40 + ((x * 31 + y * 53) % 216));
        }
    return Texture2D::createWithImage(image);
}

TEST(TintedSprite, FastRowGivesThePlainRowsBytesWhereverItIsSplit) {
    struct Case {
        const char* what;
        double degrees, scale;  // frame pixels per picture pixel
        bool additive;
        uint8_t mask[4];
    };
    const Case cases[] = {
        {"added, turned and enlarged", 33, 2.7, true, {250, 190, 180, 255}},
        {"added, faded, turned the other way and shrunk", -71, 0.8, true, {90, 140, 200, 140}},
        {"source-over, turned past a right angle", 115, 1.9, false, {90, 255, 40, 210}},
        {"source-over, faded, upright", 0, 1.37, false, {40, 60, 80, 90}},
        {"added, half a turn, large", 180, 4.3, true, {255, 255, 255, 255}},
        {"source-over, a quarter turn", 90, 1.45, false, {200, 30, 120, 180}},
    };
    Texture2D* texture = raggedTexture();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // The first two loops are run unconditionally; the AVX2 one needs a processor that has it.
    std::vector<PixelLoop> loops{PixelLoop::Portable, PixelLoop::Sse2};
    if (PixelLoops::has(PixelLoop::Avx2)) loops.push_back(PixelLoop::Avx2);
    for (const Case& c : cases) {
        const double rad = c.degrees * 3.14159265358979 / 180, one = 65536;
        TintedSprite sprite;
        sprite.bits = texture->getPremultipliedPixels();
        sprite.width = w, sprite.height = h, sprite.stride = w;
        // Steps in 16.16 fixed point: the texels moved per frame pixel. Half a turn at scale 4.3
        // gives ux = -65536 / 4.3, rounded to -15241.
        sprite.ux = int64_t(std::lround(std::cos(rad) / c.scale * one));
        sprite.uy = int64_t(std::lround(std::sin(rad) / c.scale * one));
        sprite.vx = int64_t(std::lround(-std::sin(rad) / c.scale * one));
        sprite.vy = int64_t(std::lround(std::cos(rad) / c.scale * one));
        const double cx = kW / 2.0 + 0.3, cy = kH / 2.0 - 0.6;  // where the picture's centre lands
        // The origin is solved backwards so that frame point (32.3, 23.4) samples the middle
        // texel, (6, 5) of the 13 x 11 picture.
        sprite.u0 = int64_t(std::lround((w / 2.0 - 0.5) * one - sprite.ux * cx - sprite.uy * cy));
        sprite.v0 = int64_t(std::lround((h / 2.0 - 0.5) * one - sprite.vx * cx - sprite.vy * cy));
        std::copy_n(c.mask, 4, sprite.mask);
        sprite.additive = c.additive;

        std::vector<uint32_t> plain(std::size_t(kW) * kH);
        fillBackdrop(plain.data());
        for (int y = 0; y < kH; ++y) sprite.drawRowPlain(plain.data() + std::size_t(y) * kW, 0, kW, y);
        std::vector<uint32_t> backdrop(plain.size());
        fillBackdrop(backdrop.data());
        ASSERT_NE(plain, backdrop) << c.what << ": the picture was drawn";

        for (PixelLoop loop : loops)
            for (bool bordered : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", loop " + std::to_string(int(loop)) + (bordered ? ", bordered" : ""));
                sprite.loop = loop;
                // The bordered copy is optional input, and the result must be the same with it or
                // with null.
                sprite.bordered = bordered ? texture->borderedPixels() : nullptr;
                std::vector<uint32_t> fast(backdrop);
                for (int y = 0; y < kH; ++y) {
                    // Each row in two pieces split at a different place, as damaged boxes split it.
                    const int split = (y * 7) % (kW + 1);
                    // The split also reaches both ends: row 0 splits at 0 and row 37 at 64, so one
                    // piece is empty there.
                    sprite.drawRow(fast.data() + std::size_t(y) * kW, 0, split, y);
                    sprite.drawRow(fast.data() + std::size_t(y) * kW, split, kW, y);
                }
                int wrong = 0;
                for (std::size_t i = 0; i < fast.size(); ++i) wrong += fast[i] != plain[i];
                EXPECT_EQ(wrong, 0);
                // All rows in one call, as the canvas draws a particle.
                std::vector<uint32_t> rows(backdrop);
                // The pointer addresses the first row drawn, here row 1, which tests a start other
                // than 0; row 0 is added separately.
                sprite.drawRows(rows.data() + kW, kW, 0, kW, 1, kH);
                sprite.drawRow(rows.data(), 0, kW, 0);
                EXPECT_EQ(rows, plain);
            }
    }
}

}  // namespace

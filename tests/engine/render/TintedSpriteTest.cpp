// Tinted pictures (particles, sparkles), turned or upright, come out as pixman's general path
// drew them: the same bilinear sample, tint and blend, within a step or two of rounding per channel.
#include <gtest/gtest.h>

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/PixmanCanvas.h"

using namespace engine;

namespace {

constexpr int kW = 64, kH = 48;

// A soft disc whose colour changes across it, on transparent corners: rims, empty texels and
// every channel differ.
Texture2D* discTexture() {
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
        const AffineTransform toWindow{cs, sn, -sn, cs, 30.3f, 20.6f};
        PixmanCanvas canvas(kW, kH);
        fillBackdrop(const_cast<uint32_t*>(canvas.getPixels()));
        canvas.drawTexture(texture, Rect(0, 0, float(n), float(n)), toWindow, Size(size, size), c.opacity, c.tint, c.blend);

        // The reference: picture pixels (y down) -> content (y up) -> frame (y down), inverted.
        std::vector<uint32_t> reference(std::size_t(kW) * kH);
        fillBackdrop(reference.data());
        const double s = double(size) / n;
        pixman_f_transform forward, inverse;
        pixman_f_transform_init_identity(&forward);
        forward.m[0][0] = toWindow.a * s;
        forward.m[0][1] = -toWindow.c * s;
        forward.m[0][2] = toWindow.c * size + toWindow.tx;
        forward.m[1][0] = -toWindow.b * s;
        forward.m[1][1] = toWindow.d * s;
        forward.m[1][2] = kH - (toWindow.d * size + toWindow.ty);
        ASSERT_TRUE(pixman_f_transform_invert(&inverse, &forward));
        pixman_transform fixed;
        pixman_transform_from_pixman_f_transform(&fixed, &inverse);
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, reference.data(), kW * 4);
        pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, n, n,
                                                       const_cast<uint32_t*>(texture->getPremultipliedPixels()), n * 4);
        pixman_image_set_transform(src, &fixed);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        auto color = [](unsigned r, unsigned g, unsigned b, unsigned a) {
            return pixman_color_t{uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
        };
        const unsigned o = c.opacity;
        if (c.blend == BlendMode::Normal) {
            const pixman_color_t alpha = color(0, 0, 0, o);
            pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, mask, dst, 0, 0, 0, 0, 0, 0, kW, kH);
            pixman_image_unref(mask);
        }
        const pixman_color_t tint = color((c.tint.r * o + 127) / 255, (c.tint.g * o + 127) / 255, (c.tint.b * o + 127) / 255, o);
        pixman_image_t* mask = pixman_image_create_solid_fill(&tint);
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
        EXPECT_GT(changed, int(size * size / 4)) << "the picture was drawn";
    }
}

}  // namespace

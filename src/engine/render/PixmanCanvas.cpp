#include "engine/render/PixmanCanvas.h"

#include <pixman.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// x' = a·x + c·y + tx ; y' = b·x + d·y + ty, in doubles: frame positions up to a few thousand
// pixels lose visible precision in float once composed and inverted.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    Affine then(const Affine& outer) const {  // outer ∘ this
        return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
                outer.b * c + outer.d * d, outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
};

// Content space (y up) to frame pixels (y down, origin top-left).
Affine contentToFrame(const AffineTransform& t, int frameHeight) {
    return {t.a, -t.b, t.c, -t.d, t.tx, frameHeight - t.ty};
}

bool isInteger(double v) { return std::fabs(v - std::round(v)) < 1e-6; }

pixman_color_t toPixmanColor(unsigned r, unsigned g, unsigned b, unsigned a) {
    return {uint16_t(r * 257), uint16_t(g * 257), uint16_t(b * 257), uint16_t(a * 257)};
}

struct Box {
    int x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The frame pixels touched by the transformed rectangle (0, 0, w, h), clipped to the frame.
Box boundsOf(const Affine& m, double w, double h, int frameW, int frameH) {
    double xs[4], ys[4];
    m.apply(0, 0, xs[0], ys[0]);
    m.apply(w, 0, xs[1], ys[1]);
    m.apply(0, h, xs[2], ys[2]);
    m.apply(w, h, xs[3], ys[3]);
    const double minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const double minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    Box box{int(std::floor(minX + 1e-6)), int(std::floor(minY + 1e-6)), int(std::ceil(maxX - 1e-6)),
            int(std::ceil(maxY - 1e-6))};
    box.x0 = std::max(box.x0, 0);
    box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, frameW);
    box.y1 = std::min(box.y1, frameH);
    return box;
}

}  // namespace

PixmanCanvas::PixmanCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height, 0) {
    _target = pixman_image_create_bits(PIXMAN_a8r8g8b8, _width, _height, _pixels.data(), _width * 4);
}

PixmanCanvas::~PixmanCanvas() { pixman_image_unref(static_cast<pixman_image_t*>(_target)); }

void PixmanCanvas::clear(const Color4B& color) {
    std::fill(_pixels.begin(), _pixels.end(), premultiply(color.r, color.g, color.b, color.a));
}

Image* PixmanCanvas::toImage() const {
    Image* image = Image::create(_width, _height);
    unpremultiplyInto(_pixels.data(), _pixels.size(), image->getData());
    return image;
}

void PixmanCanvas::fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                            uint8_t opacity) {
    const unsigned alpha = (unsigned(color.a) * opacity + 127) / 255;
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    auto* target = static_cast<pixman_image_t*>(_target);
    const Affine m = contentToFrame(toWindow, _height);
    const Box box = boundsOf(m, size.width, size.height, _width, _height);
    if (box.empty()) return;
    const uint32_t premul = premultiply(color.r, color.g, color.b, uint8_t(alpha));
    pixman_color_t fill = toPixmanColor((premul >> 16) & 0xFF, (premul >> 8) & 0xFF, premul & 0xFF, alpha);

    double x0, y0, x1, y1;
    m.apply(0, 0, x0, y0);
    m.apply(size.width, size.height, x1, y1);
    const bool axisAligned = m.b == 0 && m.c == 0;
    if (axisAligned && isInteger(x0) && isInteger(y0) && isInteger(x1) && isInteger(y1)) {
        pixman_box32_t rect{box.x0, box.y0, box.x1, box.y1};
        pixman_image_fill_boxes(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target, &fill, 1, &rect);
        return;
    }
    // Any other placement: two antialiased triangles rasterised into one coverage mask.
    double px[4], py[4];
    m.apply(0, 0, px[0], py[0]);
    m.apply(size.width, 0, px[1], py[1]);
    m.apply(size.width, size.height, px[2], py[2]);
    m.apply(0, size.height, px[3], py[3]);
    auto fx = [](double v) { return pixman_double_to_fixed(v); };
    pixman_triangle_t tris[2] = {
        {{fx(px[0]), fx(py[0])}, {fx(px[1]), fx(py[1])}, {fx(px[2]), fx(py[2])}},
        {{fx(px[0]), fx(py[0])}, {fx(px[2]), fx(py[2])}, {fx(px[3]), fx(py[3])}},
    };
    pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, target, PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    pixman_image_unref(solid);
}

void PixmanCanvas::drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                               const Size& destSize, uint8_t opacity, const Color3B& tint, BlendMode blend) {
    if (!texture || opacity == 0 || destSize.width <= 0 || destSize.height <= 0) return;
    const int texW = texture->getPixelsWide(), texH = texture->getPixelsHigh();
    // Texture rectangles are whole pixels; a view onto that part keeps neighbours from bleeding in.
    const int sx0 = std::clamp(int(std::lround(source.getMinX())), 0, texW);
    const int sy0 = std::clamp(int(std::lround(source.getMinY())), 0, texH);
    const int sx1 = std::clamp(int(std::lround(source.getMaxX())), 0, texW);
    const int sy1 = std::clamp(int(std::lround(source.getMaxY())), 0, texH);
    const int sw = sx1 - sx0, sh = sy1 - sy0;
    if (sw <= 0 || sh <= 0) return;

    // Texture pixels (y down) -> content space (y up, covering destSize) -> frame pixels.
    const Affine texToContent{destSize.width / sw, 0, 0, -double(destSize.height) / sh, 0, destSize.height};
    const Affine m = texToContent.then(contentToFrame(toWindow, _height));
    const Box box = boundsOf(m, sw, sh, _width, _height);
    if (box.empty()) return;

    const bool whole = sx0 == 0 && sy0 == 0 && sw == texW && sh == texH;
    const pixman_format_code_t format = texture->isOpaque() ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
    pixman_image_t* src =
        whole ? pixman_image_ref(static_cast<pixman_image_t*>(texture->getBackendImage()))
              : pixman_image_create_bits(format, sw, sh,
                                         const_cast<uint32_t*>(texture->getPremultipliedPixels()) +
                                             std::size_t(sy0) * texW + sx0,
                                         texW * 4);
    const bool pixelExact = std::fabs(m.a - 1) < 1e-6 && std::fabs(m.d - 1) < 1e-6 && std::fabs(m.b) < 1e-6 &&
                            std::fabs(m.c) < 1e-6 && isInteger(m.tx) && isInteger(m.ty);
    int srcX = box.x0, srcY = box.y0;
    if (pixelExact) {
        srcX = box.x0 - int(std::lround(m.tx));
        srcY = box.y0 - int(std::lround(m.ty));
        pixman_image_set_transform(src, nullptr);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    } else {
        // pixman maps frame pixel centres back into the picture: it wants the inverse.
        pixman_f_transform forward, inverse;
        pixman_f_transform_init_identity(&forward);
        forward.m[0][0] = m.a; forward.m[0][1] = m.c; forward.m[0][2] = m.tx;
        forward.m[1][0] = m.b; forward.m[1][1] = m.d; forward.m[1][2] = m.ty;
        if (!pixman_f_transform_invert(&inverse, &forward)) {
            pixman_image_unref(src);
            return;
        }
        pixman_transform fixed;
        pixman_transform_from_pixman_f_transform(&fixed, &inverse);
        pixman_image_set_transform(src, &fixed);
        pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);

    auto* target = static_cast<pixman_image_t*>(_target);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const bool tinted = tint != Color3B::white();
    const pixman_op_t addOrOver = blend == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    if (!tinted) {
        pixman_image_t* mask = nullptr;
        if (opacity < 255) {
            pixman_color_t a = toPixmanColor(0, 0, 0, opacity);
            mask = pixman_image_create_solid_fill(&a);
        }
        pixman_image_composite32(addOrOver, src, mask, target, srcX, srcY, 0, 0, box.x0, box.y0, w, h);
        if (mask) pixman_image_unref(mask);
    } else {
        // A tint multiplies each channel. Source-over with a per-channel mask would also scale the
        // coverage by the tint, so Normal is done as "punch the hole, then add the tinted colour".
        pixman_color_t channels = toPixmanColor((tint.r * opacity + 127) / 255, (tint.g * opacity + 127) / 255,
                                                (tint.b * opacity + 127) / 255, opacity);
        pixman_image_t* mask = pixman_image_create_solid_fill(&channels);
        pixman_image_set_component_alpha(mask, true);
        if (blend == BlendMode::Normal) {
            pixman_color_t a = toPixmanColor(0, 0, 0, opacity);
            pixman_image_t* alphaMask = pixman_image_create_solid_fill(&a);
            pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, alphaMask, target, srcX, srcY, 0, 0, box.x0,
                                     box.y0, w, h);
            pixman_image_unref(alphaMask);
        }
        pixman_image_composite32(PIXMAN_OP_ADD, src, mask, target, srcX, srcY, 0, 0, box.x0, box.y0, w, h);
        pixman_image_unref(mask);
    }
    if (whole) {
        // The shared backend image keeps no per-draw state between draws.
        pixman_image_set_transform(src, nullptr);
    }
    pixman_image_unref(src);
}

}  // namespace engine

/*
 * Paints solid boxes, antialiased rectangles and textures into one frame of premultiplied 32-bit
 * pixels, held by the canvas or lent to it. A texture draw is first worked out as a DrawPlan; then
 * small or turned tinted pictures go to the sprite loop, and the rest become composite steps that
 * run() carries out, split over worker threads when the area is large enough. Plain loops write
 * through _data while pixman writes through _target or the band images, all over the same memory.
 * clear, fillBox and copyBox overwrite pixels and pay no heed to the clip.
 */
#include "engine/render/PixmanCanvas.h"

#include <algorithm>
#include <cmath>
#include <cassert>
#include <functional>

#include "engine/render/BandWorkers.h"
#include "engine/render/CompositeStep.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/FrameTransform.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/RotatedSource.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TintedSprite.h"

namespace engine {

namespace {

// A turned, tinted picture (a particle) drawn onto the rows of the plan's box by TintedSprite's
// loop, which finds on each row where the picture reaches. Particles are small: drawn on the
// calling thread.
void drawTintedSprite(uint32_t* frame, int frameWidth, int frameHeight, const DrawPlan& plan, PixelLoop loop) {
    // The plan's matrix takes picture positions to frame positions; sampling needs the way back,
    // hence the inverse. Identity supplies the bottom row, which the six assignments leave alone.
    pixman_f_transform forward, inverse;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = plan.m.a;
    forward.m[0][1] = plan.m.c;
    forward.m[0][2] = plan.m.tx;
    forward.m[1][0] = plan.m.b;
    forward.m[1][1] = plan.m.d;
    forward.m[1][2] = plan.m.ty;
    // A matrix that squashes the picture to a line or a point has no inverse, and nothing is
    // drawn.
    if (!pixman_f_transform_invert(&inverse, &forward)) return;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inverse);
    // Starts at the view's first pixel, so sampling counts from the view's corner, while the
    // stride stays the whole texture's width.
    const uint32_t* bits = plan.texture->getPremultipliedPixels() + std::size_t(plan.sy0) * plan.texW + plan.sx0;
    const RotatedSource sampling = RotatedSource::from(fixed, bits, plan.sw, plan.sh, plan.texW);
    TintedSprite sprite;
    sprite.bits = bits;
    sprite.width = plan.sw;
    sprite.height = plan.sh;
    sprite.stride = plan.texW;
    sprite.ux = sampling.ux, sprite.uy = sampling.uy, sprite.vx = sampling.vx, sprite.vy = sampling.vy;
    sprite.u0 = sampling.u0, sprite.v0 = sampling.v0;
    // Tint and opacity are folded into one factor per channel, rounded to nearest: tint 200 at
    // opacity 128 gives (25600 + 127) / 255 = 100. The order is blue, green, red, alpha.
    sprite.mask[0] = uint8_t((plan.tint.b * plan.opacity + 127) / 255);
    sprite.mask[1] = uint8_t((plan.tint.g * plan.opacity + 127) / 255);
    sprite.mask[2] = uint8_t((plan.tint.r * plan.opacity + 127) / 255);
    sprite.mask[3] = plan.opacity;
    sprite.additive = plan.blend == BlendMode::Additive;
    sprite.loop = loop;
    // The bordered pixels belong to the texture as a whole, so a view of just a part of it can't
    // use them.
    if (plan.sx0 == 0 && plan.sy0 == 0 && plan.sw == plan.texW && plan.sh == plan.texH)
        sprite.bordered = plan.texture->borderedPixels();
    const int top = plan.box.topRow(frameHeight);
    sprite.drawRows(frame + std::size_t(top) * frameWidth, frameWidth, plan.box.x0, plan.box.x1, top,
                    plan.box.bottomRow(frameHeight));
}

}  // namespace

// A size out of range is clamped, so a width of 0 makes a canvas one pixel wide. The pixman image
// wraps _data without a copy, its stride given in bytes.
PixmanCanvas::PixmanCanvas(int width, int height, Start start)
    : _width(std::clamp(width, 1, Image::kMaxSide)), _height(std::clamp(height, 1, Image::kMaxSide)),
      _pixels(static_cast<std::size_t>(_width) * _height), _data(_pixels.data()),
      _target(pixmanImageOver(_data, _width, _height, _width * 4)) {
    if (start == Start::Transparent) std::fill(_pixels.begin(), _pixels.end(), 0u);
}

// Draws straight into the caller's memory, which must hold width * height pixels and outlive the
// canvas; _pixels stays empty.
PixmanCanvas::PixmanCanvas(uint32_t* pixels, int width, int height)
    : _width(width), _height(height), _data(pixels), _target(pixmanImageOver(_data, _width, _height, _width * 4)) {
    assert(pixels && width >= 1 && height >= 1 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           "a canvas over given memory wants pixels and a size within 1..Image::kMaxSide");
}

// The workers go before the band images they draw into.
PixmanCanvas::~PixmanCanvas() { _workers.reset(); }

// With asserts compiled out, a loop this machine can't run falls back to Portable.
void PixmanCanvas::setPixelLoop(PixelLoop loop) {
    assert(hasPixelLoop(loop) && "setPixelLoop wants a loop hasPixelLoop accepts");
    _loop = hasPixelLoop(loop) ? loop : PixelLoop::Portable;
}

// The old workers go before the band images they draw into. A count of 1 leaves neither, and run()
// then draws on the calling thread through _target.
void PixmanCanvas::setBandThreads(int count) {
    assert(count >= 1 && count <= 16 && "setBandThreads wants 1..16 threads");
    count = std::clamp(count, 1, 16);
    if (count == _bandCount) return;
    _workers.reset();
    _bands.clear();
    _bandCount = count;
    if (count == 1) return;
    // Every band sees the whole frame, so a picture's pixels map to the same frame positions in
    // every band; the band's own rows come from its clip.
    for (int i = 0; i < count; ++i) _bands.push_back(pixmanImageOver(_data, _width, _height, _width * 4));
    _workers = std::make_unique<BandWorkers>(count);
}

void PixmanCanvas::run(const CompositeStep* steps, int count, long area) {
    const int bands = _banding && area >= kBandedArea ? _bandCount : 1;
    // The bands share the rows the draw changes, not the frame's: a picture a fifth of the frame
    // high still keeps every thread busy.
    int top = _height, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const pixman_box32_t* e = steps[i].region->extents();
        // An empty region is skipped, or its extents could stretch the span to rows nothing draws
        // on.
        if (e->y1 < e->y2) {
            top = std::min(top, int(e->y1));
            bottom = std::max(bottom, int(e->y2));
        }
    }
    if (top >= bottom) return;
    auto drawBand = [&](int band) {
        pixman_image_t* target = (bands == 1 ? _target : _bands[std::size_t(band)]).get();
        // Each band ends where the next begins, so no row is missed or drawn twice: rows 100 to
        // 110 in 4 bands split at 102, 105 and 107.
        const int y0 = top + (bottom - top) * band / bands, y1 = top + (bottom - top) * (band + 1) / bands;
        // Steps keep their order within a band, so a later one lands on top of an earlier one
        // whatever the other bands are doing.
        for (int i = 0; i < count; ++i) steps[i].drawRows(target, _data, _width, y0, y1, _loop);
    };
    if (bands == 1) {
        drawBand(0);
    } else {
        // The job refers to this call's locals, so the workers must be done with it before run()
        // returns.
        const std::function<void(int)> job = drawBand;
        _workers->run(job);
    }
}

void PixmanCanvas::clear(const Color4B& color) {
    std::fill_n(_data, size(), premultiply(color.r, color.g, color.b, color.a));
}

// Replaces the pixels, alpha included, instead of blending: a half-transparent colour leaves
// half-transparent pixels.
void PixmanCanvas::fillBox(const PixelBox& box, const Color4B& color) {
    const PixelBox inside = box.within(_width, _height);
    if (inside.empty()) return;
    const uint32_t value = premultiply(color.r, color.g, color.b, color.a);
    for (int y = inside.topRow(_height); y < inside.bottomRow(_height); ++y)
        std::fill_n(_data + std::ptrdiff_t(y) * _width + inside.x0, inside.x1 - inside.x0, value);
}

// Both canvases must be the same size, since one offset serves for both; otherwise nothing is
// copied.
void PixmanCanvas::copyBox(const PixmanCanvas& from, const PixelBox& box) {
    if (from._width != _width || from._height != _height) return;
    const PixelBox inside = box.within(_width, _height);
    if (inside.empty()) return;
    for (int y = inside.topRow(_height); y < inside.bottomRow(_height); ++y) {
        const std::ptrdiff_t at = std::ptrdiff_t(y) * _width + inside.x0;
        std::copy_n(from._data + at, inside.x1 - inside.x0, _data + at);
    }
}

// Does copyBox and a texture draw in a single pass when the draw comes to one flat colour over the
// whole box. On false nothing has been written, so the caller can still copy and draw separately.
bool PixmanCanvas::copyBoxUnderColour(const PixmanCanvas& from, const PixelBox& box, const Texture2D* texture,
                                      const Rect& source, const AffineTransform& toWindow, const Size& destSize,
                                      uint8_t opacity, const Color3B& tint, BlendMode blend) {
    if (!texture || from._width != _width || from._height != _height) return false;
    const PixelBox inside = box.within(_width, _height);
    if (inside.empty()) return false;
    // The clip confines the plan to the box. Failures are gathered in `colour` instead of
    // returning at once, so that popClip always matches this push.
    pushClipBox(inside);
    DrawPlan plan(*this, texture, opacity, tint, blend);
    const long boxArea = long(inside.x1 - inside.x0) * (inside.y1 - inside.y0);
    const bool colour = plan.placeView(source, toWindow, destSize) && plan.coverRows() && plan.invert();
    if (colour) plan.chooseSteps();
    popClip();
    // One step of one colour over every pixel of the box (none of the picture's rim in it).
    const CompositeStep& step = plan.steps[0];
    // The area must match exactly: a 10 x 4 box needs 40 covered pixels, as with 36 the other four
    // would never receive the pixels of `from`.
    if (!colour || plan.stepCount != 1 || !step.solid || plan.area != boxArea) return false;
    const int n = inside.x1 - inside.x0;
    for (int y = inside.topRow(_height); y < inside.bottomRow(_height); ++y) {
        const std::ptrdiff_t at = std::ptrdiff_t(y) * _width + inside.x0;
        // A replacing step hides what lies beneath, so `from` isn't read at all.
        if (step.op == PIXMAN_OP_SRC) std::fill_n(_data + at, n, step.solidValue);
        else PixelLoops::overColour(step.solidValue, from._data + at, _data + at, n, step.opacity, _loop);
    }
    return true;
}

Image* PixmanCanvas::toImage() const {
    Image* image = Image::create(_width, _height);
    unpremultiplyInto(_data, size(), image->getData());
    return image;
}

void PixmanCanvas::fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                            uint8_t opacity) {
    // The product is rounded, so a very faint fill can vanish: alpha 1 gives 0 at opacity 127 and
    // 1 at 128.
    const unsigned alpha = (unsigned(color.a) * opacity + 127) / 255;
    if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
    const FrameTransform m = FrameTransform::fromContent(toWindow, _height);
    if (!m.withinRange(size.width, size.height)) return;
    PixelBox box = m.touched(size.width, size.height, _height).within(_width, _height);
    if (hasClip()) box = box.intersect(clipBox());
    if (box.empty()) return;
    const uint32_t premul = premultiply(color.r, color.g, color.b, uint8_t(alpha));
    // pixman takes solid colours premultiplied, so the channels are unpacked from the
    // premultiplied value.
    const pixman_color_t fill = pixmanColor((premul >> 16) & 0xFF, (premul >> 8) & 0xFF, premul & 0xFF, alpha);
    pixman_box32_t rect = frameRect(box, _height);

    double x0, y0, x1, y1;
    m.apply(0, 0, x0, y0);
    m.apply(size.width, size.height, x1, y1);
    auto whole = [](double v) { return FrameTransform::isWhole(v); };
    // Without turn or skew, two opposite corners fix all four edges. When they are whole no pixel
    // is partly covered, and a plain box fill is exact; the clip is already cut into `rect`.
    if (m.b == 0 && m.c == 0 && whole(x0) && whole(y0) && whole(x1) && whole(y1)) {
        pixman_image_fill_boxes(alpha == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, _target.get(), &fill, 1, &rect);
        return;
    }
    // Any other placement: two antialiased triangles rasterised into one coverage mask.
    double px[4], py[4];
    m.apply(0, 0, px[0], py[0]);
    m.apply(size.width, 0, px[1], py[1]);
    m.apply(size.width, size.height, px[2], py[2]);
    m.apply(0, size.height, px[3], py[3]);
    auto fx = [](double v) { return pixman_double_to_fixed(v); };
    // The triangles share the diagonal from corner 0 to corner 2. In one mask their coverage adds
    // up: a pixel half in each becomes full, where two separate blends would give 0.5 + 0.5 * 0.5
    // = 0.75 and show a seam.
    pixman_triangle_t tris[2] = {
        {{fx(px[0]), fx(py[0])}, {fx(px[1]), fx(py[1])}, {fx(px[2]), fx(py[2])}},
        {{fx(px[0]), fx(py[0])}, {fx(px[2]), fx(py[2])}, {fx(px[3]), fx(py[3])}},
    };
    const PixmanImage solid(pixman_image_create_solid_fill(&fill));
    if (hasClip()) {
        PixmanRegion clip(rect.x1, rect.y1, unsigned(rect.x2 - rect.x1), unsigned(rect.y2 - rect.y1));
        pixman_image_set_clip_region32(_target.get(), clip.get());
    }
    pixman_composite_triangles(PIXMAN_OP_OVER, solid.get(), _target.get(), PIXMAN_a8, 0, 0, 0, 0, 2, tris);
    // _target serves later draws too, and a region left on it would cut them.
    if (hasClip()) pixman_image_set_clip_region32(_target.get(), nullptr);
}

void PixmanCanvas::drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                               const Size& destSize, uint8_t opacity, const Color3B& tint, BlendMode blend) {
    if (!texture) return;
    DrawPlan plan(*this, texture, opacity, tint, blend);
    // Placing comes first because the choice below reads the reach and uprightness it works out.
    if (!plan.placeView(source, toWindow, destSize)) return;
    // Tinted pictures the size of a particle or a sparkle, turned or upright, go through the
    // sprite loop; larger upright ones keep pixman, the bands and the kept samples. The choice
    // goes by the whole reach, never by the clip, so a damaged box draws what a full frame draws.
    if (plan.tinted && (!plan.upright || long(plan.reach.x1 - plan.reach.x0) * (plan.reach.y1 - plan.reach.y0) <
                                             kTintedSpriteArea)) {
        drawTintedSprite(_data, _width, _height, plan, _loop);
        return;
    }
    // These run in the same order as in copyBoxUnderColour, and the first to fail ends the draw
    // with the frame untouched. The sprite path skips them and inverts the matrix itself.
    if (!plan.coverRows() || !plan.invert()) return;
    plan.chooseSteps();
    if (_resampleCache) plan.useKeptSamples(_loop);
    run(plan.steps, plan.stepCount, plan.area);
}

}  // namespace engine

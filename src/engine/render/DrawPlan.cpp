#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/KeptSamples.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Frame rows as runs of pixel rectangles, one per row at most, merged while rows repeat.
class RowRects {
public:
    void reset(const pixman_box32_t& clip) {
        _clip = clip;
        _boxes.clear();
    }
    void add(int y, int x0, int x1) {
        x0 = std::max(x0, _clip.x1);
        x1 = std::min(x1, _clip.x2);
        if (x0 >= x1 || y < _clip.y1 || y >= _clip.y2) return;
        if (!_boxes.empty()) {
            pixman_box32_t& last = _boxes.back();
            if (last.y2 == y && last.x1 == x0 && last.x2 == x1) {
                last.y2 = y + 1;
                return;
            }
        }
        _boxes.push_back({x0, y, x1, y + 1});
    }
    // add(y, x0, x1) for every y in [y0, y1), made in one step.
    void addRows(int y0, int y1, int x0, int x1) {
        x0 = std::max(x0, _clip.x1);
        x1 = std::min(x1, _clip.x2);
        y0 = std::max(y0, _clip.y1);
        y1 = std::min(y1, _clip.y2);
        if (x0 >= x1 || y0 >= y1) return;
        if (!_boxes.empty()) {
            pixman_box32_t& last = _boxes.back();
            if (last.y2 == y0 && last.x1 == x0 && last.x2 == x1) {
                last.y2 = y1;
                return;
            }
        }
        _boxes.push_back({x0, y0, x1, y1});
    }
    void into(PixmanRegion& region) const { region.reset(_boxes.data(), int(_boxes.size())); }

private:
    pixman_box32_t _clip{0, 0, 0, 0};
    std::vector<pixman_box32_t> _boxes;
};

// The x extent, in frame pixels, of the convex quad `px, py` within the rows [ya, yb].
bool quadSpan(const double* px, const double* py, double ya, double yb, double& xMin, double& xMax) {
    xMin = HUGE_VAL;
    xMax = -HUGE_VAL;
    for (int i = 0; i < 4; ++i) {
        double x0 = px[i], y0 = py[i], x1 = px[(i + 1) % 4], y1 = py[(i + 1) % 4];
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        if (y1 < ya || y0 > yb) continue;
        auto xAt = [&](double y) { return y1 == y0 ? x0 : x0 + (x1 - x0) * (y - y0) / (y1 - y0); };
        const double a = xAt(std::max(y0, ya)), b = xAt(std::min(y1, yb));
        xMin = std::min({xMin, a, b});
        xMax = std::max({xMax, a, b});
    }
    return xMin <= xMax;
}

// The view onto the texture, copied out of the plan so that the row loops keep it in registers
// across the texture's calls.
struct View {
    const Texture2D* texture;
    int sx0, sy0, sw, sh;
    bool span(int row, int& begin, int& end) const {
        begin = std::max(texture->rowBegin(sy0 + row) - sx0, 0);
        end = std::min(texture->rowEnd(sy0 + row) - sx0, sw);
        return begin < end;
    }
};

// A picture moved by whole pixels (dx, dy): each frame row takes its texture row's span as it is.
void coverPixelCopy(const View view, int dx, int dy, int top, int bottom, RowRects& rows) {
    int begin, end;
    for (int y = top; y < bottom; ++y)
        if (view.span(y - dy, begin, end)) rows.add(y, begin + dx, end + dx);
}

// A scaled picture: each frame row takes the union of the spans of the texture rows its samples
// read, widened by the filter's reach and a pixel to spare for fixed point. Every row of an
// opaque picture spans the whole view, so its frame rows are all the same span (a background
// met by every damaged box: no texture row is looked at).
void coverUpright(const View view, const FrameTransform m, int top, int bottom, bool opaque, RowRects& rows) {
    auto frameSpan = [&](int lo, int hi, int& x0, int& x1) {
        const double e0 = m.a * (lo - 0.5) + m.tx, e1 = m.a * (hi + 0.5) + m.tx;
        x0 = int(std::floor(std::min(e0, e1) - 0.5)) - 1;
        x1 = int(std::ceil(std::max(e0, e1) - 0.5)) + 2;
    };
    // The texture row above the frame row's sample; its taps read rows r - 1 .. r + 2.
    auto rowOf = [&](int y) { return int(std::floor((y + 0.5 - m.ty) / m.d - 0.5)); };
    if (opaque) {
        // Every row spans the whole view, and a frame row reaches the picture while -2 <= r <= sh.
        // r only grows (or only falls) down the frame, so those rows are one run: its ends are
        // found by halving, the same sums as row by row.
        auto firstWhere = [&](auto holds) {  // first y in [top, bottom) where holds, which stays true
            int lo = top, hi = bottom;
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (holds(rowOf(mid))) hi = mid;
                else lo = mid + 1;
            }
            return lo;
        };
        const int sh = view.sh;
        const bool growing = m.d > 0;
        const int from = growing ? firstWhere([](int r) { return r >= -2; }) : firstWhere([sh](int r) { return r <= sh; });
        const int to = growing ? firstWhere([sh](int r) { return r > sh; }) : firstWhere([](int r) { return r < -2; });
        if (from >= to) return;
        int x0, x1;
        frameSpan(0, view.sw, x0, x1);
        rows.addRows(from, to, x0, x1);
        return;
    }
    // An enlarged picture reads the same texture rows for several frame rows in a row: their span
    // is found once.
    int lastR = 0, x0 = 0, x1 = 0;
    bool any = false, found = false;
    for (int y = top; y < bottom; ++y) {
        const int r = rowOf(y);
        if (!found || r != lastR) {
            int lo = view.sw, hi = 0, begin, end;
            for (int row = std::max(r - 1, 0); row <= std::min(r + 2, view.sh - 1); ++row)
                if (view.span(row, begin, end)) {
                    lo = std::min(lo, begin);
                    hi = std::max(hi, end);
                }
            any = lo < hi;
            if (any) frameSpan(lo, hi, x0, x1);
            lastR = r;
            found = true;
        }
        if (any) rows.add(y, x0, x1);
    }
}

// Where every sample of a scaled picture lies within it, one axis: frame pixels [first, end).
void interiorOf(double a, double t, int n, int& first, int& end) {
    const double e0 = a * 0.5 + t, e1 = a * (n - 0.5) + t;
    first = int(std::ceil(std::min(e0, e1) - 0.5)) + 1;
    end = int(std::floor(std::max(e0, e1) - 0.5));
}

// A rotated or sheared picture: the rows the quad of its non-zero part crosses, grown by the
// filter's reach. False when the picture has no pixel other than 0.
bool coverRotated(const View view, const FrameTransform m, int top, int bottom, RowRects& rows) {
    int lo = view.sw, hi = 0, first = view.sh, last = -1, begin, end;
    for (int row = 0; row < view.sh; ++row)
        if (view.span(row, begin, end)) {
            lo = std::min(lo, begin);
            hi = std::max(hi, end);
            first = std::min(first, row);
            last = row;
        }
    if (last < 0) return false;
    const double qx[4] = {lo - 1.5, hi + 1.5, hi + 1.5, lo - 1.5};
    const double qy[4] = {first - 1.5, first - 1.5, last + 2.5, last + 2.5};
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) m.apply(qx[i], qy[i], px[i], py[i]);
    double xMin, xMax;
    for (int y = top; y < bottom; ++y)
        if (quadSpan(px, py, y, y + 1, xMin, xMax))
            rows.add(y, int(std::floor(xMin - 0.5)) - 1, int(std::ceil(xMax - 0.5)) + 2);
    return true;
}

// The solid mask that fades a picture to `opacity`.
pixman_color_t fadeMask(uint8_t opacity) { return pixmanColor(0, 0, 0, opacity); }

}  // namespace

DrawPlan::DrawPlan(const Canvas& c, const Texture2D* t, uint8_t o, const Color3B& ti, BlendMode b)
    : canvas(c), texture(t), opacity(o), tint(ti), blend(b) {}

bool DrawPlan::placeView(const Rect& source, const AffineTransform& toWindow, const Size& destSize) {
    if (opacity == 0 || !(destSize.width > 0) || !(destSize.height > 0)) return false;
    if (!std::isfinite(source.getMinX()) || !std::isfinite(source.getMinY()) || !std::isfinite(source.getMaxX()) ||
        !std::isfinite(source.getMaxY()) || !std::isfinite(destSize.width) || !std::isfinite(destSize.height))
        return false;
    texW = texture->getPixelsWide();
    texH = texture->getPixelsHigh();
    // Texture rectangles are whole pixels; a view onto that part keeps neighbours from bleeding in.
    auto pixel = [](double v, int size) { return int(std::lround(std::clamp(v, 0.0, double(size)))); };
    sx0 = pixel(source.getMinX(), texW);
    sy0 = pixel(source.getMinY(), texH);
    sw = pixel(source.getMaxX(), texW) - sx0;
    sh = pixel(source.getMaxY(), texH) - sy0;
    if (sw <= 0 || sh <= 0) return false;

    // Texture pixels (y down) -> content space (y up, covering destSize) -> frame pixels.
    const int frameH = canvas.pixelHeight();
    const FrameTransform texToContent{destSize.width / sw, 0, 0, -double(destSize.height) / sh, 0, destSize.height};
    m = texToContent.then(FrameTransform::fromContent(toWindow, frameH));
    if (std::hypot(m.a, m.b) * sw < kSqueezedEdge || std::hypot(m.c, m.d) * sh < kSqueezedEdge) return false;
    upright = std::fabs(m.b) < kUprightShear && std::fabs(m.c) < kUprightShear;
    if (!m.withinRange(sw, sh)) return false;
    if (upright && std::fabs(m.a - 1) < kNaturalScale && std::fabs(m.d - 1) < kNaturalScale)
        m = {1, 0, 0, 1, std::floor(m.tx + 0.5), std::floor(m.ty + 0.5)};
    reach = m.touched(sw, sh, frameH).within(canvas.pixelWidth(), frameH);
    box = canvas.hasClip() ? reach.intersect(canvas.clipBox()) : reach;
    if (box.empty()) return false;

    // After the snap, the identity plus whole pixels within float noise: a plain copy.
    constexpr double noise = FrameTransform::kWholeSlack;
    pixelExact = std::fabs(m.a - 1) < noise && std::fabs(m.d - 1) < noise && std::fabs(m.b) < noise &&
                 std::fabs(m.c) < noise && FrameTransform::isWhole(m.tx) && FrameTransform::isWhole(m.ty);
    tinted = tint != Color3B::white();
    copies = texture->isOpaque() && !tinted && opacity == 255 && blend == BlendMode::Normal;
    return true;
}

bool DrawPlan::coverRows() {
    static thread_local RowRects rows;
    const int frameH = canvas.pixelHeight();
    rows.reset(frameRect(box, frameH));
    const int top = box.topRow(frameH), bottom = box.bottomRow(frameH);
    shiftToFrameX = int(std::lround(m.tx));
    shiftToFrameY = int(std::lround(m.ty));
    const View view{texture, sx0, sy0, sw, sh};
    if (pixelExact) {
        coverPixelCopy(view, shiftToFrameX, shiftToFrameY, top, bottom, rows);
    } else if (upright) {
        coverUpright(view, m, top, bottom, texture->isOpaque(), rows);
        interiorOf(m.a, m.tx, sw, inside.x1, inside.x2);
        interiorOf(m.d, m.ty, sh, inside.y1, inside.y2);
    } else if (!coverRotated(view, m, top, bottom, rows)) {
        return false;
    }
    rows.into(region);
    area = region.area();
    return area != 0;
}

bool DrawPlan::invert() {
    // What every step of the draw shares, set on the first; chooseSteps copies it to the second.
    CompositeStep& base = steps[0];
    base.bits = const_cast<uint32_t*>(texture->getPremultipliedPixels()) + std::size_t(sy0) * texW + sx0;
    base.width = sw;
    base.height = sh;
    base.stride = texW * 4;
    if (pixelExact) {
        base.offsetX = -shiftToFrameX;
        base.offsetY = -shiftToFrameY;
        return true;
    }
    // pixman maps frame pixel centres back into the picture: it wants the inverse.
    pixman_f_transform forward, inverse;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = m.a;
    forward.m[0][1] = m.c;
    forward.m[0][2] = m.tx;
    forward.m[1][0] = m.b;
    forward.m[1][1] = m.d;
    forward.m[1][2] = m.ty;
    if (!pixman_f_transform_invert(&inverse, &forward)) return false;
    pixman_transform_from_pixman_f_transform(&frameToPicture, &inverse);
    base.transform = &frameToPicture;
    return true;
}

void DrawPlan::chooseSteps() {
    steps[1] = steps[0];
    stepCount = 1;
    steps[0].region = &region;
    if (copies) {
        // An opaque picture replaces what is under it: copied outright where every sample is
        // inside it; only the filtered rim, which fades into nothing, is blended.
        steps[0].op = PIXMAN_OP_SRC;
        if (!pixelExact) {
            const PixmanRegion in(inside.x1, inside.y1, unsigned(std::max(inside.x2 - inside.x1, 0)),
                                  unsigned(std::max(inside.y2 - inside.y1, 0)));
            pixman_region32_subtract(rim.get(), region.get(), in.get());
            pixman_region32_intersect(region.get(), region.get(), in.get());
            steps[1].op = PIXMAN_OP_OVER;
            steps[1].region = &rim;
            stepCount = 2;
        }
    } else if (!tinted && !upright && blend == BlendMode::Normal) {
        static thread_local std::vector<int> reachOfRows;
        RotatedSource::reachOf(texture, sx0, sy0, sw, sh, reachOfRows);
        steps[0].rotated = true;
        steps[0].opacity = opacity;
        steps[0].rotation = RotatedSource::from(frameToPicture, steps[0].bits, sw, sh, texW);
        steps[0].rotation.reach = reachOfRows.data();
    } else if (!tinted) {
        steps[0].op = blend == BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        steps[0].masked = opacity < 255;
        steps[0].mask = fadeMask(opacity);
    } else {
        // A tint multiplies each channel. Source-over with a per-channel mask would also scale the
        // coverage by the tint, so Normal is done as "punch the hole, then add the tinted colour".
        CompositeStep* add = steps;
        if (blend == BlendMode::Normal) {
            steps[0].op = PIXMAN_OP_OUT_REVERSE;
            steps[0].masked = true;
            steps[0].mask = fadeMask(opacity);
            add = &steps[1];
            add->region = &region;
            stepCount = 2;
        }
        add->op = PIXMAN_OP_ADD;
        add->masked = true;
        add->componentAlpha = true;
        add->mask = pixmanColor((tint.r * opacity + 127) / 255, (tint.g * opacity + 127) / 255,
                                (tint.b * opacity + 127) / 255, opacity);
    }
    uint32_t colour = 0;
    if (upright && !pixelExact && !tinted && blend == BlendMode::Normal && texture->isUniform(colour))
        drawInsideAsColour(colour);
}

void DrawPlan::drawInsideAsColour(uint32_t colour) {
    // Where all four taps of a sample lie inside the picture, the filter blends four equal pixels
    // with weights that sum to one in fixed point: the sample is the colour itself, to the bit.
    const PixmanRegion in(inside.x1, inside.y1, unsigned(std::max(inside.x2 - inside.x1, 0)),
                          unsigned(std::max(inside.y2 - inside.y1, 0)));
    if (copies) {
        // The inside is already the first step's; the rim stays filtered.
        steps[0].solid = true;
        steps[0].solidValue = colour;
        return;
    }
    PixmanRegion solidPart;
    pixman_region32_intersect(solidPart.get(), region.get(), in.get());
    if (!solidPart.notEmpty()) return;
    // The filtered edge, if any of it is on the frame, drawn as before as a second step.
    pixman_region32_subtract(rim.get(), region.get(), in.get());
    if (rim.notEmpty()) {
        steps[1] = steps[0];
        steps[1].region = &rim;
        stepCount = 2;
    }
    pixman_region32_copy(region.get(), solidPart.get());
    steps[0].solid = true;
    steps[0].solidValue = colour;
    steps[0].op = PIXMAN_OP_OVER;
    steps[0].opacity = opacity;
}

void DrawPlan::useKeptSamples(PixelLoop loop) {
    // A picture of one colour reads no samples inside it; its thin rim is not worth a window of them.
    if (steps[0].solid) return;
    const int frameH = canvas.pixelHeight();
    if (upright && !pixelExact) {
        int shiftX = 0, shiftY = 0;
        kept = KeptSamples::upright(texture, sx0, sy0, sw, sh, steps[0].bits, steps[0].stride, frameToPicture,
                                    frameRect(reach, frameH), frameRect(m.touched(sw, sh, frameH), frameH), shiftX,
                                    shiftY);
        if (!kept) return;
        for (int i = 0; i < stepCount; ++i)
            steps[i].copyFrom(kept->pixels.data(), kept->width, kept->height, shiftX - kept->x0, shiftY - kept->y0);
    } else if (steps[0].rotated) {
        // Blending the kept sample with the opacity is what the rotated loop does per pixel.
        kept = KeptSamples::rotated(texture, sx0, sy0, frameToPicture, steps[0].rotation, loop,
                                    frameRect(reach, frameH));
        if (!kept) return;
        CompositeStep& step = steps[0];
        step.rotated = false;
        step.op = PIXMAN_OP_OVER;
        step.copyFrom(kept->pixels.data(), kept->width, kept->height, -kept->x0, -kept->y0);
        step.masked = opacity < 255;
        step.mask = fadeMask(opacity);
    }
}

}  // namespace engine

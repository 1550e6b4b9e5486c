#include "engine/render/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/DamageRegion.h"
#include "engine/render/PixmanCanvas.h"

namespace engine {

namespace {

bool sameTransform(const AffineTransform& p, const AffineTransform& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool sameBox(const Canvas::PixelBox& p, const Canvas::PixelBox& q) {
    return p.x0 == q.x0 && p.y0 == q.y0 && p.x1 == q.x1 && p.y1 == q.y1;
}

Canvas::PixelBox meet(const Canvas::PixelBox& p, const Canvas::PixelBox& q) {
    return {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
}

long area(const Canvas::PixelBox& b) { return b.empty() ? 0 : long(b.x1 - b.x0) * (b.y1 - b.y0); }

bool contains(const Canvas::PixelBox& outer, const Canvas::PixelBox& inner) {
    return !outer.empty() && outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}

// The pixels an upright picture drawn through `t` over (0, 0, size) covers with room to spare,
// where its texels [ox0, ox1) x [oy0, oy1) of the `texels` drawn (rows top first, as the texture
// counts them; content space has y up) are opaque: pixels whose filtered sample lies wholly
// inside those texels (half a texel), two pixels further in for the snap to whole pixels and
// fixed point.
Canvas::PixelBox insideOf(const AffineTransform& t, const Size& size, const Size& texels, double ox0, double oy0,
                          double ox1, double oy1) {
    if (t.b != 0 || t.c != 0 || !(t.a > 0) || !(t.d > 0) || !(texels.width > 0) || !(texels.height > 0)) return {};
    const double sx = double(size.width) / texels.width, sy = double(size.height) / texels.height;
    const double x0 = t.tx + double(t.a) * sx * ox0, x1 = t.tx + double(t.a) * sx * ox1;
    const double y0 = t.ty + double(t.d) * sy * (texels.height - oy1), y1 = t.ty + double(t.d) * sy * (texels.height - oy0);
    const int mx = int(std::ceil(std::min(0.5 * double(t.a) * sx, 1e6))) + 2;
    const int my = int(std::ceil(std::min(0.5 * double(t.d) * sy, 1e6))) + 2;
    auto in = [](double v) { return int(std::clamp(v, -1e8, 1e8)); };
    return {in(std::ceil(x0)) + mx, in(std::ceil(y0)) + my, in(std::floor(x1)) - mx, in(std::floor(y1)) - my};
}

// What of the view `source` onto `texture` is known opaque, in texels of the view (rows top
// first) of `texels` across: all of it for an opaque picture, else the texture's opaque box where
// the view meets it, the view taken in whole texels as the compositor takes it; false for none.
bool opaqueTexels(const Texture2D* texture, const Rect& source, Size& texels, double& ox0, double& oy0, double& ox1,
                  double& oy1) {
    if (texture->isKnownOpaque()) {
        texels = source.size;
        ox0 = oy0 = 0;
        ox1 = texels.width;
        oy1 = texels.height;
        return true;
    }
    const TexelBox box = texture->knownOpaqueBox();
    if (box.empty()) return false;
    auto pixel = [](double v, int size) { return int(std::lround(std::clamp(v, 0.0, double(size)))); };
    const int vx0 = pixel(source.getMinX(), texture->getPixelsWide()), vx1 = pixel(source.getMaxX(), texture->getPixelsWide());
    const int vy0 = pixel(source.getMinY(), texture->getPixelsHigh()), vy1 = pixel(source.getMaxY(), texture->getPixelsHigh());
    texels = Size(float(vx1 - vx0), float(vy1 - vy0));
    ox0 = std::max(box.x0, vx0) - vx0;
    oy0 = std::max(box.y0, vy0) - vy0;
    ox1 = std::min(box.x1, vx1) - vx0;
    oy1 = std::min(box.y1, vy1) - vy0;
    return ox0 < ox1 && oy0 < oy1;
}

// A stretch of consecutive commands drawn by one node.
struct Run {
    const void* drawer;
    std::size_t begin, end;
};

void runsOf(const std::vector<DisplayList::Command>& commands, std::vector<Run>& runs) {
    runs.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (runs.empty() || runs.back().drawer != commands[i].drawer) runs.push_back({commands[i].drawer, i, i});
        runs.back().end = i + 1;
    }
}

}  // namespace

bool DisplayList::Command::drawsLike(const Command& o) const {
    if (texture != o.texture || opacity != o.opacity || clipped != o.clipped || !sameTransform(toWindow, o.toWindow) ||
        !(size == o.size) || !sameBox(bounds, o.bounds))
        return false;
    if (clipped && !sameBox(clip, o.clip)) return false;
    if (!texture) return color == o.color;
    return contentId == o.contentId && source == o.source && tint == o.tint && blend == o.blend;
}

bool DisplayList::drawsLike(const DisplayList& other) const {
    if (_width != other._width || _height != other._height || _commands.size() != other._commands.size()) return false;
    for (std::size_t i = 0; i < _commands.size(); ++i)
        if (!_commands[i].drawsLike(other._commands[i])) return false;
    return true;
}

void DisplayList::reset(int width, int height) {
    _width = width;
    _height = height;
    _commands.clear();
    _held.clear();
}

bool DisplayList::place(Command& command, const AffineTransform& t, const Size& size) {
    for (const float v : {t.a, t.b, t.c, t.d, t.tx, t.ty, size.width, size.height})
        if (!std::isfinite(v)) return false;  // the compositor draws nothing for these
    const double w = size.width, h = size.height;
    const double xs[4] = {t.tx, t.a * w + t.tx, t.c * h + t.tx, t.a * w + t.c * h + t.tx};
    const double ys[4] = {t.ty, t.b * w + t.ty, t.d * h + t.ty, t.b * w + t.d * h + t.ty};
    // The compositor changes pixels only inside the box of the transformed rectangle; the spare
    // pixel covers the snap of a picture at its natural size to whole pixels.
    auto lo = [](double v) { return int(std::clamp(std::floor(v) - 1, -1e8, 1e8)); };
    auto hi = [](double v) { return int(std::clamp(std::ceil(v) + 1, -1e8, 1e8)); };
    PixelBox box{lo(*std::min_element(xs, xs + 4)), lo(*std::min_element(ys, ys + 4)),
                 hi(*std::max_element(xs, xs + 4)), hi(*std::max_element(ys, ys + 4))};
    box = meet(box, {0, 0, _width, _height});
    command.clipped = hasClip();
    if (command.clipped) {
        command.clip = clipBox();
        box = meet(box, command.clip);
    }
    if (box.empty()) return false;
    command.bounds = box;
    command.drawer = getDrawer();
    command.toWindow = t;
    command.size = size;
    return true;
}

void DisplayList::fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color, uint8_t opacity) {
    if ((unsigned(color.a) * opacity + 127) / 255 == 0 || !(size.width > 0) || !(size.height > 0)) return;
    Command command;
    if (!place(command, toWindow, size)) return;
    command.color = color;
    command.opacity = opacity;
    if (color.a == 255 && opacity == 255 && toWindow.b == 0 && toWindow.c == 0) {
        // Whole pixels are filled outright; other edges are blended and left out.
        const double x0 = toWindow.tx, y0 = toWindow.ty;
        const double x1 = x0 + double(toWindow.a) * size.width, y1 = y0 + double(toWindow.d) * size.height;
        auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
        if (toWindow.a > 0 && toWindow.d > 0 && whole(x0) && whole(y0) && whole(x1) && whole(y1))
            command.covers = meet(command.bounds, {int(std::round(x0)) + 1, int(std::round(y0)) + 1,
                                                   int(std::round(x1)) - 1, int(std::round(y1)) - 1});
    }
    _commands.push_back(command);
}

void DisplayList::drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                              const Size& destSize, uint8_t opacity, const Color3B& tint, BlendMode blend) {
    if (!texture || opacity == 0 || !(destSize.width > 0) || !(destSize.height > 0)) return;
    Command command;
    if (!place(command, toWindow, destSize)) return;
    command.texture = true;
    command.picture = texture;
    command.contentId = texture->getContentId();
    command.source = source;
    command.opacity = opacity;
    command.tint = tint;
    command.blend = blend;
    Size texels;
    double ox0, oy0, ox1, oy1;
    if (opacity == 255 && tint == Color3B::white() && blend == BlendMode::Normal &&
        opaqueTexels(texture, source, texels, ox0, oy0, ox1, oy1))
        command.covers = meet(command.bounds, insideOf(toWindow, destSize, texels, ox0, oy0, ox1, oy1));
    _commands.push_back(command);
    _held.emplace_back(const_cast<Texture2D*>(texture));
}

void DisplayList::damageSince(const DisplayList& before, DamageRegion& damage) const {
    const std::vector<Command>& old = before._commands;
    static thread_local std::vector<Run> oldRuns, newRuns;
    runsOf(old, oldRuns);
    runsOf(_commands, newRuns);
    std::vector<bool> oldMatched(old.size(), false);
    // The old runs of each node, in list order; each is matched at most once, and only after the
    // last one matched, so that the matched commands keep their order in both lists.
    std::unordered_map<const void*, std::vector<std::size_t>> byDrawer;
    byDrawer.reserve(oldRuns.size());
    for (std::size_t r = 0; r < oldRuns.size(); ++r) byDrawer[oldRuns[r].drawer].push_back(r);
    std::size_t nextOld = 0;  // old runs before this one can no longer be matched
    for (const Run& run : newRuns) {
        const Run* partner = nullptr;
        auto found = byDrawer.find(run.drawer);
        if (found != byDrawer.end())
            for (std::size_t r : found->second)
                if (r >= nextOld) {
                    partner = &oldRuns[r];
                    nextOld = r + 1;
                    break;
                }
        std::vector<bool> matched(run.end - run.begin, false);
        if (partner) {
            const std::size_t n = run.end - run.begin, m = partner->end - partner->begin;
            if (n == m) {
                for (std::size_t k = 0; k < n; ++k)
                    if (_commands[run.begin + k].drawsLike(old[partner->begin + k]))
                        matched[k] = oldMatched[partner->begin + k] = true;
            } else {
                // Commands came or went (particles): keep the equal head and tail.
                std::size_t head = 0;
                while (head < n && head < m && _commands[run.begin + head].drawsLike(old[partner->begin + head])) {
                    matched[head] = oldMatched[partner->begin + head] = true;
                    ++head;
                }
                for (std::size_t tail = 1; tail <= n - head && tail <= m - head; ++tail) {
                    if (!_commands[run.end - tail].drawsLike(old[partner->end - tail])) break;
                    matched[n - tail] = oldMatched[partner->end - tail] = true;
                }
            }
        }
        for (std::size_t k = 0; k < matched.size(); ++k)
            if (!matched[k]) damage.add(_commands[run.begin + k].bounds);
    }
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!oldMatched[i]) damage.add(old[i].bounds);
}

std::size_t DisplayList::lastCover(const PixelBox& box, std::size_t end) const {
    end = std::min(end, _commands.size());
    for (std::size_t k = end; k-- > 0;)
        if (contains(_commands[k].covers, box)) return k;
    return end;
}

namespace {

// The parts of `box` around `inner` (which lies inside it): the rows above and below, then the
// columns left and right of it; empty parts stay empty.
void stripsAround(const Canvas::PixelBox& box, const Canvas::PixelBox& inner, Canvas::PixelBox strips[4]) {
    strips[0] = {box.x0, box.y0, box.x1, inner.y0};
    strips[1] = {box.x0, inner.y1, box.x1, box.y1};
    strips[2] = {box.x0, inner.y0, inner.x0, inner.y1};
    strips[3] = {inner.x1, inner.y0, box.x1, inner.y1};
}

}  // namespace

void DisplayList::replay(PixmanCanvas& canvas, const PixelBox& box, const Color4B& background, const Under& under,
                         std::size_t end) const {
    end = std::min(end, _commands.size());
    const std::size_t cover = lastCover(box, end);
    const bool cleared = cover == end;
    std::size_t first = cleared ? 0 : cover;
    bool fill = false;  // the box starts as the background colour
    PixelBox strips[4];
    if (under.pixels && under.count > first && under.count <= end) {
        first = under.count;
        if (under.pixels == &canvas) {
            // The kept frame itself: already there.
        } else if (first < end && coloursWhole(_commands[first], box) &&
                   canvas.copyBoxUnderColour(*under.pixels, box, _commands[first].picture, _commands[first].source,
                                             _commands[first].toWindow, _commands[first].size,
                                             _commands[first].opacity, _commands[first].tint, _commands[first].blend)) {
            ++first;  // a grey layer over the kept layers, blended as they are copied
        } else {
            canvas.copyBox(*under.pixels, box);
        }
    } else if (cleared) {
        // A box along the window's edge is seldom wholly covered: an upscaled background fades
        // into its last few pixels. Where a command covers most of the box, only the strips
        // around what it covers are cleared and drawn up to it; the rest starts at it.
        std::size_t cover = end;
        PixelBox inner;
        for (std::size_t k = end; k-- > 0;) {
            inner = meet(_commands[k].covers, box);
            if (!inner.empty() && 2 * area(inner) >= area(box)) {
                cover = k;
                break;
            }
        }
        if (cover == end) {
            fill = true;
        } else {
            stripsAround(box, inner, strips);
            for (const PixelBox& strip : strips) {
                if (strip.empty()) continue;
                canvas.fillBox(strip, background);
                drawRange(canvas, strip, 0, cover);
            }
            first = cover;
        }
    }
    // A later command that sets a good part of the box whatever was under it (the opaque inside
    // of a pulsing button over the background): what comes before it is drawn only around that
    // part, then the rest over the whole box. The largest such part is taken.
    std::size_t hider = end;
    PixelBox hidden;
    for (std::size_t k = area(box) >= kHiddenPixels ? first + 1 : end; k < end; ++k) {
        const PixelBox inner = meet(_commands[k].covers, box);
        if (!inner.empty() && area(inner) > area(hidden)) {
            hider = k;
            hidden = inner;
        }
    }
    if (hider != end && area(hidden) >= kHiddenPixels && kHiddenShare * area(hidden) >= area(box)) {
        stripsAround(box, hidden, strips);
        for (const PixelBox& strip : strips) {
            if (strip.empty()) continue;
            if (fill) canvas.fillBox(strip, background);
            drawRange(canvas, strip, first, hider);
        }
        first = hider;
    } else if (fill) {
        canvas.fillBox(box, background);
    }
    drawRange(canvas, box, first, end);
}

// Whether `c` may be drawn over the whole of `box` in the pass that copies it: a picture of one
// colour, its clip (if any) around the box. The canvas checks that the colour reaches every pixel.
bool DisplayList::coloursWhole(const Command& c, const PixelBox& box) {
    if (!c.texture || !c.picture || c.picture->isPending()) return false;
    const PixelBox reach = c.clipped ? meet(c.clip, box) : box;
    uint32_t colour = 0;
    return area(meet(c.bounds, reach)) == area(box) && c.picture->isUniform(colour);
}

void DisplayList::drawRange(PixmanCanvas& canvas, const PixelBox& box, std::size_t first, std::size_t end) const {
    for (std::size_t i = first; i < end; ++i) {
        const Command& c = _commands[i];
        const PixelBox inside = meet(c.bounds, box);
        if (inside.empty()) continue;
        canvas.pushClipBox(c.clipped ? meet(c.clip, box) : box);
        if (c.texture)
            canvas.drawTexture(c.picture, c.source, c.toWindow, c.size, c.opacity, c.tint, c.blend);
        else
            canvas.fillRect(c.toWindow, c.size, c.color, c.opacity);
        canvas.popClip();
    }
}

}  // namespace engine

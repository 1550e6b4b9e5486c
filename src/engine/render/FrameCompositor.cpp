#include "engine/render/FrameCompositor.h"

#include <algorithm>

#include "engine/render/ResampleCache.h"

namespace engine {

namespace {

using Commands = std::vector<DisplayList::Command>;

bool fits(const std::unique_ptr<PixmanCanvas>& canvas, int w, int h) {
    return canvas && canvas->pixelWidth() == w && canvas->pixelHeight() == h;
}

// A canvas of w x h for layers to be drawn whole into (Unset: they fill or cover every pixel, so a
// frame-sized zeroing is saved); the one there is kept when it has that size.
PixmanCanvas& sized(std::unique_ptr<PixmanCanvas>& canvas, int w, int h) {
    if (!fits(canvas, w, h)) canvas = std::make_unique<PixmanCanvas>(w, h, PixmanCanvas::Start::Unset);
    return *canvas;
}

// Appends commands [begin, end) of `from` to the kept ones: compared by drawsLike, never drawn.
void keepForComparison(Commands& kept, const Commands& from, std::size_t begin, std::size_t end) {
    const std::size_t at = kept.size();
    kept.insert(kept.end(), from.begin() + std::ptrdiff_t(begin), from.begin() + std::ptrdiff_t(end));
    for (std::size_t i = at; i < kept.size(); ++i) kept[i].picture = nullptr;
}

// Whether `commands` begins with commands that draw like `head`, compared from `from` on.
bool beginsLike(const Commands& commands, const Commands& head, std::size_t from = 0) {
    if (head.size() > commands.size()) return false;
    for (std::size_t i = from; i < head.size(); ++i)
        if (!commands[i].drawsLike(head[i])) return false;
    return true;
}

}  // namespace

FrameCompositor::FrameCompositor(const Color4B& background) : _background(background) {}

void FrameCompositor::setBandThreads(int count) {
    _bandThreads = count;
    if (_frame) _frame->setBandThreads(count);
    if (_under) _under->setBandThreads(count);
}

void FrameCompositor::drawInto(uint32_t* pixels, int width, int height) {
    _into = pixels;
    _intoWidth = width;
    _intoHeight = height;
}

const DamageRegion& FrameCompositor::draw(int width, int height, const SceneDrawer& drawScene) {
    uint32_t* into = _into && _intoWidth == width && _intoHeight == height ? _into : nullptr;
    const bool sameMemory = _frame && (into ? _frame->drawsInto(into) : !_frameBorrowed);
    if (!sameMemory || _frame->pixelWidth() != width || _frame->pixelHeight() != height) {
        _frame = into ? std::make_unique<PixmanCanvas>(into, width, height) : std::make_unique<PixmanCanvas>(width, height);
        _frameBorrowed = into != nullptr;
        _frame->setBandThreads(_bandThreads);
        _valid = false;
        // The resampled pictures worth keeping are those of one screen: its background and the
        // pictures drawn at the same place every frame, a few windows' worth at most.
        const std::size_t windowBytes = std::size_t(width) * std::size_t(height) * 4;
        ResampleCache::instance().setBudget(std::max(kMinResampleBudget, kResampleWindows * windowBytes));
    }
    const int w = _frame->pixelWidth(), h = _frame->pixelHeight();
    _damage.reset(w, h);
    _underUsed = 0;
    if (_fullRedraw) {
        _frame->setBanding(true);
        _frame->clear(_background);
        drawScene(*_frame);
        _damage.addWholeFrame();
        return _damage;
    }
    DisplayList& before = _lists[_current];
    DisplayList& now = _lists[1 - _current];
    now.reset(w, h);
    drawScene(now);
    if (_valid && before.pixelWidth() == w && before.pixelHeight() == h)
        now.damageSince(before, _damage);
    else
        _damage.addWholeFrame();
    // A small change is redrawn on this thread alone: waking the band threads for each of its
    // draws would cost more than they save (most of an untouched window's time).
    _frame->setBanding(_damage.area() >= long(w) * h / kBandedDamageShare);
    const DisplayList::Under under = _valid ? stillLayers(now, before) : DisplayList::Under{};
    _underUsed = under.count;
    for (const Canvas::PixelBox& box : _damage.boxes()) now.replay(*_frame, box, _background, under);
    now.releasePictures();
    _current = 1 - _current;
    _valid = true;
    return _damage;
}

// What drawing commands [0, head) again in the damaged boxes would take, in pixels: in each box
// from the last command that covers it whole (as the replay starts there), nothing where that
// command comes after the head (a curtain over the screen: the head is not drawn at all).
double FrameCompositor::headWork(const DisplayList& now, std::size_t head) const {
    const std::vector<DisplayList::Command>& commands = now.commands();
    double work = 0;
    for (const Canvas::PixelBox& box : _damage.boxes()) {
        const std::size_t cover = now.lastCover(box);
        for (std::size_t i = cover == commands.size() ? 0 : cover; i < head; ++i) {
            const Canvas::PixelBox inside = commands[i].bounds.intersect(box);
            if (!inside.empty()) work += double(inside.x1 - inside.x0) * double(inside.y1 - inside.y0);
        }
    }
    return work;
}

bool FrameCompositor::stillLayersPay(const DisplayList& now, std::size_t head) const {
    const double damaged = double(_damage.area());
    const double frame = double(now.pixelWidth()) * double(now.pixelHeight());
    return damaged >= kUnderDamageShare * frame && headWork(now, head) >= kUnderWork * damaged;
}

void FrameCompositor::releaseBeneath() {
    _beneath.reset();
    _beneathCommands.clear();
    _beneathDrawer = nullptr;
}

void FrameCompositor::releaseStillLayers() {
    _under.reset();
    _fadeDrawer = nullptr;
    releaseBeneath();
    _underCommands.clear();
    _underContents.clear();
}

// While the kept layers stand in for their pictures, those pictures are not drawn: their
// resampled copies are kept fresh, or the pictures drawn around them would push them out of the
// cache, and the first frame that needs them again (the kept layers no longer matching) would
// filter a whole background anew.
void FrameCompositor::noteUnderContents() {
    _underContents.clear();
    for (const DisplayList::Command& c : _underCommands)
        if (c.texture) _underContents.push_back(c.contentId);
    std::sort(_underContents.begin(), _underContents.end());
    _underContents.erase(std::unique(_underContents.begin(), _underContents.end()), _underContents.end());
}

DisplayList::Under FrameCompositor::stillLayers(const DisplayList& now, const DisplayList& before) {
    _madeMore = false;
    const DisplayList::Under under = stillLayersFor(now, before);
    if (!_madeMore && _making) {  // the head changed, or keeping it no longer pays
        _making.reset();
        _makingCommands.clear();
    }
    return under;
}

DisplayList::Under FrameCompositor::stillLayersFor(const DisplayList& now, const DisplayList& before) {
    const std::vector<DisplayList::Command>& commands = now.commands();
    const int w = now.pixelWidth(), h = now.pixelHeight();
    // The head the two lists share, and how many frames running it has stayed the same.
    const std::vector<DisplayList::Command>& old = before.commands();
    std::size_t head = 0;
    while (head < commands.size() && head < old.size() && commands[head].drawsLike(old[head])) ++head;
    _headFrames = head == _lastHead ? _headFrames + 1 : 0;
    _lastHead = head;
    // A fade over the whole frame past the kept layers, changing or over a change: the layers up
    // to it are kept instead (below).
    const bool fadePast = _damage.isWholeFrame() && !_underCommands.empty() &&
                          fadeLayer(now, before, std::max(_underCommands.size(), head)) < commands.size();
    if (!fadePast && fits(_under, w, h) && beginsLike(commands, _underCommands)) {
        // Still right for this frame, but kept only while copying from them saves drawing: where
        // the head would be drawn less than once over the damage (nothing changes any more, or
        // what changes lies under a cover such as the curtain) the frame of memory goes.
        if (headWork(now, _underCommands.size()) > double(_damage.area())) _underIdle = 0;
        else if (++_underIdle > kUnderKeepFrames) releaseStillLayers();
        if (_under) {
            // Layers over the kept ones that have come to rest (a card or a popup at the end of its
            // entrance) join them once they have stood still for kUnderGrowFrames: only those
            // commands are drawn onto the kept frame, which then is the frame as the longer head
            // draws it; otherwise they would be drawn again in every damaged box while they stay.
            if (head > _underCommands.size() && head < commands.size() && _headFrames >= kUnderGrowFrames) {
                // Kept under a grey layer, which now joins them with its popup at rest: the
                // layers under it are set aside, not drawn over, for the grey's fade out (when the
                // popup closes) to start from them instead of making them again; the new kept
                // frame is made a band a frame meanwhile.
                bool joined = true;
                if (_fadeDrawer) joined = growUnderGrey(now, head);
                else now.replay(*_under, {0, 0, w, h}, _background, {_under.get(), _underCommands.size()}, head);
                if (joined) {
                    keepForComparison(_underCommands, commands, _underCommands.size(), head);
                    noteUnderContents();
                }
            }
            // The layers set aside under a grey go with the grey (its popup closed another way).
            if (_beneath && std::none_of(commands.begin(), commands.end(), [&](const DisplayList::Command& c) {
                    return c.drawer == _beneathDrawer;
                }))
                releaseBeneath();
            ResampleCache::instance().keepFresh(_underContents);
            return {_under.get(), _underCommands.size()};
        }
    } else if (_under && ++_underIdle > kUnderKeepFrames) {
        releaseStillLayers();
    }
    const bool kept = fits(_under, w, h) && !_underCommands.empty();
    // A layer of one colour over the whole frame changing (a popup's grey layer fading in or out)
    // damages the whole frame, while what lies under it mostly stands still, though not all of it
    // (a wish bubble pulsing under the popup cuts the shared head short). What it covers is kept
    // from the fade's first frame, brought up to date where it changed, and copied with the grey
    // blended in one pass: the copy takes what drawing the layers under the grey again would, and
    // the grey's own pass over the frame is saved.
    if (_damage.isWholeFrame()) {
        const std::size_t fade = fadeLayer(now, before, head);
        if (fade < commands.size()) {
            const void* layer = commands[fade].drawer;
            if (_beneathDrawer == layer && fits(_beneath, w, h)) {
                // The layers under this grey, set aside while its popup stood: they take the kept
                // layers' place (which held the grey and the popup over them).
                const DamageRegion changed = underChanges(now, fade, _beneathCommands);
                if (changed.area() * kFadeUnderChange <= long(w) * h) {
                    _under = std::move(_beneath);
                    _underCommands = std::move(_beneathCommands);
                    _beneathCommands.clear();
                    return keepHead(now, fade, &changed, layer);
                }
            }
            const DamageRegion changed = kept ? underChanges(now, fade, _underCommands) : DamageRegion();
            if (kept && changed.area() * kFadeUnderChange <= long(w) * h) return keepHead(now, fade, &changed, layer);
            // Made whole once for a fade (the kept frame held other layers, or none); a fade over
            // layers that change much from frame to frame is left to the rules below.
            if (!kept || _fadeDrawer != layer) return keepHead(now, fade, nullptr, layer);
        }
    }
    // The shared head is kept when it has stayed the same for kUnderSteadyFrames frames running
    // (a head that changes every few frames, as under the painting brush, would be made again
    // and again) and drawing it again in the damaged boxes would take several times their copy.
    const bool stable = head > 0 && head < commands.size() && _headFrames >= kUnderSteadyFrames;
    if (!stable || !stillLayersPay(now, head)) return {};
    if (!kept) return makeHead(now, head);
    // The kept frame still shows an older head (a layer in it started to move, or one came or
    // went): it is drawn again only where the two heads differ, as a damaged frame is.
    const DamageRegion changed = underChanges(now, head, _underCommands);
    return keepHead(now, head, &changed, nullptr);
}

bool FrameCompositor::makeBand(const DisplayList& now, std::size_t head, const DisplayList::Under& from) {
    const std::vector<DisplayList::Command>& commands = now.commands();
    const int w = now.pixelWidth(), h = now.pixelHeight();
    if (!fits(_making, w, h) || _makingFrom != from.pixels || _makingCommands.size() != head ||
        !beginsLike(commands, _makingCommands, from.count)) {
        sized(_making, w, h);
        _makingCommands.clear();
        keepForComparison(_makingCommands, commands, 0, head);
        _makingFrom = from.pixels;
        _makingRows = 0;
    }
    _madeMore = true;
    // The commands drawn now draw like those the making began with, and a pixel does not depend
    // on the box it is drawn in: the bands add up to the frame the head draws at once.
    const int rows = std::min(h - _makingRows, (h + kUnderMakeFrames - 1) / kUnderMakeFrames);
    _making->setBandThreads(_bandThreads);
    now.replay(*_making, {0, _makingRows, w, _makingRows + rows}, _background, from, head);
    _makingRows += rows;
    return _makingRows >= h;
}

bool FrameCompositor::growUnderGrey(const DisplayList& now, std::size_t head) {
    // The new kept frame is the kept one (under the grey) copied with the grey blended in the
    // same pass, then the popup over it.
    if (!makeBand(now, head, {_under.get(), _underCommands.size()})) return false;
    _beneath = std::move(_under);
    _beneathCommands = _underCommands;
    _beneathDrawer = _fadeDrawer;
    _fadeDrawer = nullptr;
    _under = std::move(_making);
    _makingCommands.clear();
    return true;
}

DisplayList::Under FrameCompositor::makeHead(const DisplayList& now, std::size_t head) {
    if (!makeBand(now, head, DisplayList::Under())) return {};
    releaseStillLayers();
    _under = std::move(_making);
    _underCommands = std::move(_makingCommands);
    _makingCommands.clear();
    noteUnderContents();
    _underIdle = 0;
    return {_under.get(), head};
}

std::size_t FrameCompositor::fadeLayer(const DisplayList& now, const DisplayList& before, std::size_t from) const {
    const std::vector<DisplayList::Command>& commands = now.commands();
    const std::vector<DisplayList::Command>& old = before.commands();
    const Canvas::PixelBox frame{0, 0, now.pixelWidth(), now.pixelHeight()};
    uint32_t colour = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < commands.size(); ++i) {
        const DisplayList::Command& c = commands[i];
        const Canvas::PixelBox& b = c.bounds;
        if (!c.texture || !c.picture || b.x0 != frame.x0 || b.y0 != frame.y0 || b.x1 != frame.x1 ||
            b.y1 != frame.y1 || c.picture->isPending() || !c.picture->isUniform(colour))
            continue;
        // Changed: new, or drawn otherwise by the same node in the frame before.
        const auto partner = std::find_if(old.begin(), old.end(), [&](const DisplayList::Command& o) {
            return o.drawer == c.drawer && o.texture && o.contentId == c.contentId;
        });
        if (partner == old.end() || !partner->drawsLike(c)) return i;
    }
    return commands.size();
}

// The two heads' equal beginning and end; what lies between (a layer that came, went or
// changed) marks the boxes to draw again.
DamageRegion FrameCompositor::underChanges(const DisplayList& now, std::size_t head,
                                          const std::vector<DisplayList::Command>& keptCommands) const {
    const std::vector<DisplayList::Command>& commands = now.commands();
    const std::size_t kept = keptCommands.size();
    std::size_t same = 0, tail = 0;
    while (same < kept && same < head && commands[same].drawsLike(keptCommands[same])) ++same;
    while (tail < kept - same && tail < head - same &&
           commands[head - 1 - tail].drawsLike(keptCommands[kept - 1 - tail]))
        ++tail;
    DamageRegion changed;
    changed.reset(now.pixelWidth(), now.pixelHeight());
    for (std::size_t i = same; i < kept - tail; ++i) changed.add(keptCommands[i].bounds);
    for (std::size_t i = same; i < head - tail; ++i) changed.add(commands[i].bounds);
    return changed;
}

DisplayList::Under FrameCompositor::keepHead(const DisplayList& now, std::size_t head, const DamageRegion* changed,
                                             const void* fadeDrawer) {
    const std::vector<DisplayList::Command>& commands = now.commands();
    const int w = now.pixelWidth(), h = now.pixelHeight();
    if (changed) {
        _under->setBandThreads(_bandThreads);
        for (const Canvas::PixelBox& box : changed->boxes())
            now.replay(*_under, box, _background, DisplayList::Under(), head);
    } else {
        sized(_under, w, h).setBandThreads(_bandThreads);
        now.replay(*_under, {0, 0, w, h}, _background, DisplayList::Under(), head);
    }
    _underCommands.clear();
    keepForComparison(_underCommands, commands, 0, head);
    noteUnderContents();
    _underIdle = 0;
    _fadeDrawer = fadeDrawer;
    if (_beneath && fadeDrawer && _beneathDrawer != fadeDrawer) releaseBeneath();  // for another grey
    return {_under.get(), head};
}

}  // namespace engine

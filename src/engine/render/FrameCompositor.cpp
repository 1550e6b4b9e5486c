#include "engine/render/FrameCompositor.h"

#include <algorithm>

#include "engine/render/ResampleCache.h"

namespace engine {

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

void FrameCompositor::releaseStillLayers() {
    _under.reset();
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
    const std::vector<DisplayList::Command>& commands = now.commands();
    const int w = now.pixelWidth(), h = now.pixelHeight();
    auto sameHead = [&](const std::vector<DisplayList::Command>& head) {
        if (head.size() > commands.size()) return false;
        for (std::size_t i = 0; i < head.size(); ++i)
            if (!commands[i].drawsLike(head[i])) return false;
        return true;
    };
    // The head the two lists share, and how many frames running it has stayed the same.
    const std::vector<DisplayList::Command>& old = before.commands();
    std::size_t head = 0;
    while (head < commands.size() && head < old.size() && commands[head].drawsLike(old[head])) ++head;
    _headFrames = head == _lastHead ? _headFrames + 1 : 0;
    _lastHead = head;
    if (_under && _under->pixelWidth() == w && _under->pixelHeight() == h && sameHead(_underCommands)) {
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
                now.replay(*_under, {0, 0, w, h}, _background, {_under.get(), _underCommands.size()}, head);
                const std::size_t kept = _underCommands.size();
                _underCommands.insert(_underCommands.end(), commands.begin() + std::ptrdiff_t(kept),
                                      commands.begin() + std::ptrdiff_t(head));
                for (std::size_t i = kept; i < head; ++i) _underCommands[i].picture = nullptr;  // compared, never drawn
                noteUnderContents();
            }
            ResampleCache::instance().keepFresh(_underContents);
            return {_under.get(), _underCommands.size()};
        }
    } else if (_under && ++_underIdle > kUnderKeepFrames) {
        releaseStillLayers();
    }
    // The shared head is kept when it has stayed the same for kUnderSteadyFrames frames running
    // (a head that changes every few frames, as under the painting brush, would be made again
    // and again) and drawing it again in the damaged boxes would take several times their copy.
    const bool stable = head > 0 && head < commands.size() && _headFrames >= kUnderSteadyFrames;
    if (!stable || !stillLayersPay(now, head)) return {};
    if (_under && _under->pixelWidth() == w && _under->pixelHeight() == h && !_underCommands.empty()) {
        // The kept frame still shows an older head (a layer in it started to move, or one came or
        // went): it is drawn again only where the two heads differ, as a damaged frame is.
        _under->setBandThreads(_bandThreads);
        // The two heads' equal beginning and end; what lies between (a layer that came, went or
        // changed) marks the boxes to draw again.
        const std::size_t kept = _underCommands.size();
        std::size_t same = 0, tail = 0;
        while (same < kept && same < head && commands[same].drawsLike(_underCommands[same])) ++same;
        while (tail < kept - same && tail < head - same &&
               commands[head - 1 - tail].drawsLike(_underCommands[kept - 1 - tail]))
            ++tail;
        DamageRegion changed;
        changed.reset(w, h);
        for (std::size_t i = same; i < kept - tail; ++i) changed.add(_underCommands[i].bounds);
        for (std::size_t i = same; i < head - tail; ++i) changed.add(commands[i].bounds);
        for (const Canvas::PixelBox& box : changed.boxes()) now.replay(*_under, box, _background, DisplayList::Under(), head);
    } else {
        // Unset: the replay below fills or covers every pixel (a frame-sized zeroing saved).
        if (!_under || _under->pixelWidth() != w || _under->pixelHeight() != h)
            _under = std::make_unique<PixmanCanvas>(w, h, PixmanCanvas::Start::Unset);
        _under->setBandThreads(_bandThreads);
        now.replay(*_under, {0, 0, w, h}, _background, DisplayList::Under(), head);
    }
    _underCommands.assign(commands.begin(), commands.begin() + std::ptrdiff_t(head));
    for (DisplayList::Command& c : _underCommands) c.picture = nullptr;  // compared, never drawn
    noteUnderContents();
    _underIdle = 0;
    return {_under.get(), head};
}

}  // namespace engine

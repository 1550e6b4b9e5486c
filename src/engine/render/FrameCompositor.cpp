#include "engine/render/FrameCompositor.h"

#include <algorithm>

#include "engine/render/ResampleCache.h"

namespace engine {

FrameCompositor::FrameCompositor(const Color4B& background) : _background(background) {}

void FrameCompositor::setBandThreads(int count) {
    _bandThreads = count;
    if (_frame) _frame->setBandThreads(count);
}

const DamageRegion& FrameCompositor::draw(int width, int height, const SceneDrawer& drawScene) {
    if (!_frame || _frame->pixelWidth() != width || _frame->pixelHeight() != height) {
        _frame = std::make_unique<PixmanCanvas>(width, height);
        _frame->setBandThreads(_bandThreads);
        _valid = false;
        // The resampled pictures worth keeping are those of one screen: its background and the
        // pictures drawn at the same place every frame, a few windows' worth at most.
        const std::size_t windowBytes = std::size_t(width) * std::size_t(height) * 4;
        ResampleCache::instance().setBudget(std::max(kMinResampleBudget, kResampleWindows * windowBytes));
    }
    const int w = _frame->pixelWidth(), h = _frame->pixelHeight();
    _damage.reset(w, h);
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
    for (const Canvas::PixelBox& box : _damage.boxes()) {
        now.replay(*_frame, box, _background);
    }
    now.releasePictures();
    _current = 1 - _current;
    _valid = true;
    return _damage;
}

}  // namespace engine

/*
 * Plays a list of pictures on a Sprite as an interval action. Both factories feed init, which
 * gathers the frames into one list and derives the duration from it. startWithTarget records the
 * sprite's picture and rewinds; update turns the fraction of the whole run into a loop and a place
 * in that loop, then shows the frames that have come due. _nextFrame and _executedLoops carry the
 * progress between updates.
 */
#include "engine/actions/Animate.h"

#include <cassert>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::createWithFiles(const std::vector<std::string>& files, float delayPerFrame, int loops,
                                  bool restoreOriginalFrame) {
    return createAndInit<Animate>(files, std::vector<Texture2D*>(), delayPerFrame, loops, restoreOriginalFrame);
}

Animate* Animate::createWithTextures(const std::vector<Texture2D*>& textures, float delayPerFrame, int loops,
                                     bool restoreOriginalFrame) {
    return createAndInit<Animate>(std::vector<std::string>(), textures, delayPerFrame, loops, restoreOriginalFrame);
}

bool Animate::init(const std::vector<std::string>& files, const std::vector<Texture2D*>& textures,
                   float delayPerFrame, int loops, bool restoreOriginalFrame) {
    for (const std::string& file : files) _frames.push_back({file, TextureCache::getInstance()->addImage(file)});
    for (Texture2D* texture : textures) _frames.push_back({"", texture});
    _loops = std::max(loops, 1);
    _restore = restoreOriginalFrame;
    // Four frames at 0.1 for 2 loops last 0.8. An empty list gives 0, and update returns early for
    // it.
    return initWithDuration(double(delayPerFrame) * _frames.size() * _loops);
}

void Animate::startWithTarget(Node* target) {
    assert(dynamic_cast<Sprite*>(target) && "Animate runs on a Sprite");
    ActionInterval::startWithTarget(target);
    auto* sprite = static_cast<Sprite*>(target);
    _original = {sprite->getFileName(), sprite->getTexture()};
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::showFrame(const Frame& frame) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !frame.texture) return;
    sprite->setTexture(frame.texture.get());
    // Keep the game's name for dumps; the texture came from the cache under that name.
    if (!frame.file.empty()) sprite->setTexture(frame.file);
}

// With 4 frames and 2 loops, t = 0.625 becomes 1.25: loop 1 begins, _nextFrame goes back to 0 and
// t becomes 0.25, so frames 0 and 1 show and frame 2 waits for 0.5. At t = 1 the split is skipped,
// because fmod would turn the end into 0 and hold back the remaining frames.
void Animate::update(float t) {
    if (_frames.empty()) return;
    if (t < 1.0f) {
        t *= float(_loops);
        const int loop = int(std::floor(t));
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    const std::size_t n = _frames.size();
    for (std::size_t i = _nextFrame; i < n; ++i) {
        // Rounding can leave t a hair under i / n; the tolerance keeps such a frame from waiting
        // for another update.
        if (float(i) / float(n) > t + 1e-6f) break;
        showFrame(_frames[i]);
        _nextFrame = i + 1;
    }
}

void Animate::stop() {
    const bool naturalEnd = !isCancelled() && _elapsed + kTimeEpsilon >= _duration;
    if (_restore && naturalEnd) {
        auto* sprite = dynamic_cast<Sprite*>(_target);
        if (sprite && !_original.file.empty()) sprite->setTexture(_original.file);
        else if (sprite) sprite->setTexture(_original.texture.get());
    }
    _original = Frame();
    ActionInterval::stop();
}

}  // namespace engine

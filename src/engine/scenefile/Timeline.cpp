/*
 * Plays keyframe tracks on a tree of nodes. startWithTarget finds the node of each track by its
 * path of names and shows the current frame; step then turns elapsed time into a whole frame, and
 * applyFrame writes the tracks' values for it into the nodes. _framePosition keeps the fractional
 * time and _currentFrame the whole frame, and the goto methods set both together. Nodes are looked
 * up only at the start, so a track added later has no effect until the timeline is started again.
 */
#include "engine/scenefile/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Constant returns 0, so the earlier key's value holds until the next key's frame. EaseInOut joins
// two parabolas at one half: 0.25 gives 0.125 and 0.75 gives 0.875.
float eased(Timeline::Ease ease, float t) {
    switch (ease) {
    case Timeline::Ease::Linear: return t;
    case Timeline::Ease::Constant: return 0;
    case Timeline::Ease::EaseIn: return t * t;
    case Timeline::Ease::EaseOut: return t * (2 - t);
    case Timeline::Ease::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

// The key in force at `frame` and the fraction towards the next one (0 when holding).
std::pair<std::size_t, float> locate(const std::vector<Timeline::Key>& keys, int frame) {
    // Needs at least one key, which addTrack ensures. Before the first key its value holds, after
    // the last key that one's. With linear keys at 0 and 10, frame 4 gives key 0 and fraction 0.4.
    if (frame <= keys.front().frame) return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const int a = keys[i].frame, b = keys[i + 1].frame;
        if (frame < b) return {i, b > a ? eased(keys[i].ease, float(frame - a) / float(b - a)) : 0.0f};
    }
    return {keys.size() - 1, 0.0f};
}

// Ranks count from 0 among children of the same name, so {"face", 1} is the second "face". An
// empty path gives the root, and one step without a match gives null.
Node* followPath(Node* root, const std::vector<Timeline::PathStep>& path) {
    Node* node = root;
    for (const auto& [name, rank] : path) {
        Node* next = nullptr;
        int seen = 0;
        for (Node* child : node->getChildren()) {
            if (child->getName() != name) continue;
            if (seen++ == rank) { next = child; break; }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace

Timeline* Timeline::create(int duration, float frameRate) { return createAndInit<Timeline>(duration, frameRate); }

bool Timeline::init(int duration, float frameRate) {
    // Clamped here too, so a timeline made in code cannot overflow the frame counter either.
    _duration = std::clamp(duration, 0, kMaxFrames);
    // Comparisons with NaN are false, so NaN falls back to 60 just like zero, negative and too
    // large rates.
    _frameRate = frameRate > 0 && frameRate <= kMaxFrameRate ? frameRate : 60;
    return true;
}

void Timeline::addTrack(Track track) {
    if (track.keys.empty()) return;
    // Differences of frames must fit an int: the reader refuses keys outside 0..duration already.
    for (Key& key : track.keys) key.frame = std::clamp(key.frame, -kMaxFrames, kMaxFrames);
    // locate relies on this order. The sort is stable, so keys that share a frame stay in the
    // order they were given.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    _tracks.push_back(std::move(track));
}

// Without a target only the state is stored, and startWithTarget shows the frame later. Clearing
// _finished lets a timeline that has ended play again.
void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    _loop = loop;
    _playing = true;
    _finished = false;
    _currentFrame = std::clamp(startFrame, 0, _duration);
    _framePosition = _currentFrame;
    if (_target) applyFrame(_currentFrame);
}

void Timeline::gotoFrameAndPause(int frame) {
    _playing = false;
    _finished = false;
    _currentFrame = std::clamp(frame, 0, _duration);
    _framePosition = _currentFrame;
    if (_target) applyFrame(_currentFrame);
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resolveNodes();
    applyFrame(_currentFrame);
}

void Timeline::stop() {
    _trackNodes.clear();
    Action::stop();
}

void Timeline::step(double dt) {
    if (!_playing || _finished || !_target) return;
    _framePosition += dt * _frameRate;
    // Whole frames, tolerant of the rounding of dt · frameRate.
    int frame = static_cast<int>(std::floor(_framePosition + 1e-3));
    // Below the end, nodes are touched only when the whole frame changes, so a short step may just
    // add to the fraction.
    if (frame < _duration) {
        if (frame != _currentFrame) applyFrame(frame);
        _currentFrame = frame;
        return;
    }
    _currentFrame = _duration;
    applyFrame(_duration);
    // The overshoot is kept: a 60-frame loop at position 61.5 shows frame 60 and carries on from
    // 1.5. A duration of 0 finishes even when looping, as there is nothing to advance through.
    if (_loop && _duration > 0) {
        _framePosition -= _duration;
        _currentFrame = static_cast<int>(std::floor(_framePosition + 1e-3));
    } else {
        _framePosition = _duration;
        _playing = false;
        _finished = true;
    }
    // The callback may stop this action or remove its node; touch no state after it.
    if (_lastFrameCallback) {
        // Calls a copy, because the callback may replace or clear _lastFrameCallback and would
        // otherwise destroy the function while it runs.
        auto callback = _lastFrameCallback;
        callback();
    }
}

void Timeline::resolveNodes() {
    _trackNodes.clear();
    for (const Track& track : _tracks) _trackNodes.emplace_back(followPath(_target, track.path));
}

void Timeline::applyFrame(int frame) {
    for (std::size_t i = 0; i < _tracks.size() && i < _trackNodes.size(); ++i) {
        Node* node = _trackNodes[i].get();
        if (!node) continue;
        const Track& track = _tracks[i];
        auto [k, f] = locate(track.keys, frame);
        const Key& a = track.keys[k];
        // At the last key b is the same key as a, so the difference is zero and the value holds.
        const Key& b = track.keys[std::min(k + 1, track.keys.size() - 1)];
        const Vec2 v = a.value + (b.value - a.value) * f;
        switch (track.property) {
        case Property::Position: node->setPosition(v); break;
        case Property::Scale: node->setScale(v.x, v.y); break;
        case Property::Rotation: node->setRotation(v.x); break;
        case Property::Opacity: node->setOpacity(static_cast<uint8_t>(std::clamp(v.x, 0.0f, 255.0f))); break;
        // Takes the earlier key unblended, since visibility has no value in between.
        case Property::Visible: node->setVisible(a.value.x != 0); break;
        case Property::File:
            // The name is compared first so that the texture is not set again on each frame that
            // shows the same picture. Nodes that are not sprites are passed over.
            if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getFileName() != a.file)
                sprite->setTexture(a.file);
            break;
        }
    }
}

}  // namespace engine

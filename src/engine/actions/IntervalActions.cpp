/*
 * Changes a property of a node over time: position, scale, rotation, opacity or color. init stores
 * the goal, startWithTarget reads the node's current value, and update computes the new value from
 * that start and t. Nothing is added up from frame to frame, so rounding does not build up.
 * MoveTo, RotateTo and JumpTo reuse the update of their By form and work out the change at the
 * start, while ScaleBy works out its end scale on top of ScaleTo.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---- move ---------------------------------------------------------------------------------------

MoveBy* MoveBy::create(double duration, const Vec2& delta) { return createAndInit<MoveBy>(duration, delta); }

bool MoveBy::init(double duration, const Vec2& delta) {
    _delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    // Sets the position outright, so of two moves on one node the one updated last wins.
    if (_target) _target->setPosition(_start + _delta * t);
}

MoveTo* MoveTo::create(double duration, const Vec2& position) {
    return createAndInit<MoveTo>(duration, position);
}

bool MoveTo::init(double duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call has to come first because it fills _start. From x = 100 to 250 the change is
    // 150.
    _delta = _end - _start;
}

// ---- scale --------------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(double duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float sx, float sy) {
    return createAndInit<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(double duration, float sx, float sy) {
    _endX = sx;
    _endY = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_startX + (_endX - _startX) * t);
    _target->setScaleY(_startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(double duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(double duration, float fx, float fy) {
    auto* action = new ScaleBy();
    // init stores the factors as end scales for now; startWithTarget replaces them with the real
    // ends.
    action->init(duration, fx, fy);
    action->_factorX = fx;
    action->_factorY = fy;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start scale of 2 with factor 1.5 ends at 3; run again from there, it ends at 4.5.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// ---- rotate -------------------------------------------------------------------------------------

RotateBy* RotateBy::create(double duration, float deltaDegrees) {
    return createAndInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(double duration, float deltaDegrees) {
    _delta = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

RotateTo* RotateTo::create(double duration, float degrees) {
    auto* action = new RotateTo();
    action->init(duration, 0);
    action->_end = degrees;
    action->autorelease();
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Start is the current angle reduced into ±360 keeping its sign; the turn is then corrected
    // once into −180..180, so 350 → 10 ends at 370 and 0 → 720 ends at 360.
    _start = std::fmod(_start, 360.0f);
    float diff = _end - _start;
    // At most one of the two corrections applies, since a diff above 180 is still above −180 after
    // losing 360. From 30 to 300 the diff of 270 becomes −90, so the node turns the shorter way
    // and ends at −60, the same direction as 300.
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    _delta = diff;
}

// ---- fade and tint --------------------------------------------------------------------------------

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return createAndInit<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    const float value = _from + (static_cast<float>(_to) - _from) * t;
    // An eased t can lie outside 0..1, and converting a float beyond the range of uint8_t is
    // undefined, so the value is clamped first. The cast drops the fraction: 0 to 255 at t = 0.5
    // gives 127.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeIn* FadeIn::create(double duration) {
    auto* action = new FadeIn();
    action->init(duration, 255);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::create(double duration) {
    auto* action = new FadeOut();
    action->init(duration, 0);
    action->autorelease();
    return action;
}

TintTo* TintTo::create(double duration, uint8_t r, uint8_t g, uint8_t b) {
    return createAndInit<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(double duration, const Color3B& color) {
    _to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Each channel is mixed on its own, with the same clamping as in a fade: 200 to 100 at t =
    // 0.25 gives 175.
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::clamp(a + (static_cast<float>(b) - a) * t, 0.0f, 255.0f));
    };
    _target->setColor({mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)});
}

// ---- jump -----------------------------------------------------------------------------------------

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return createAndInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(double duration, const Vec2& delta, float height, int jumps) {
    _delta = delta;
    _height = height;
    // Zero jumps would keep frac at 0 and leave no arc, so the count is at least 1.
    _jumps = jumps < 1 ? 1 : jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // With 2 jumps of height 50, t = 0.125 gives frac 0.25 and an arc of 200 · 0.25 · 0.75 = 37.5;
    // frac 0.5 is the top, at 50. At t = 1 frac is 0, so the node lands on _start + _delta.
    const float frac = std::fmod(t * _jumps, 1.0f);
    const float y = _height * 4 * frac * (1 - frac) + _delta.y * t;
    _target->setPosition(_start + Vec2(_delta.x * t, y));
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->init(duration, Vec2(), height, jumps);
    action->_end = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Replaces the zero delta given in create, which could not know where the node would start.
    _delta = _end - _start;
}

// ---- delay ----------------------------------------------------------------------------------------

DelayTime* DelayTime::create(double duration) { return createAndInit<DelayTime>(duration); }

}  // namespace engine

// The basic timed actions on a node's properties. Start values are captured when the action starts.
//
//   MoveTo / MoveBy     position: p0 + Δ·t
//   ScaleTo / ScaleBy   scale per axis: s0 + (s1 − s0)·t
//   RotateTo / RotateBy rotation in degrees; RotateTo takes the short way (see ENGINE notes in docs)
//   FadeTo / FadeIn / FadeOut  opacity = trunc(from + (to − from)·t)
//   TintTo              colour per channel, like FadeTo
//   JumpBy / JumpTo     n parabolic hops of height h while moving by Δ
//   DelayTime           nothing, for the duration
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta;
    Vec2 _start;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, const Vec2& position);
    bool init(double duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float sx, float sy);
    bool init(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float fx, float fy);
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1, _factorY = 1;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float deltaDegrees);
    bool init(double duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _delta = 0, _start = 0;
};

class RotateTo : public RotateBy {
public:
    static RotateTo* create(double duration, float degrees);
    void startWithTarget(Node* target) override;

private:
    float _end = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255, _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(double duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to, _from;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start;
    float _height = 0;
    int _jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 _end;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
};

}  // namespace engine

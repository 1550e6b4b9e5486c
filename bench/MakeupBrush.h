// The eye-shadow brush of the makeup screen in a benchmark's game: switches to the makeup screen,
// reads the first dialogue away, swipes the tools to their second page, pulls the brush up and
// finds the finger points that put the brush's tip on each lid. strokeFrame moves the finger along
// a stroke from the left lid to the right one and back (one second there and back) and runs the
// frame, so the lids are painted as a child would paint them.
#pragma once

#include <algorithm>

#include "engine/scene/Node.h"
#include "host/GameSession.h"
#include "makeup/HuaZhuangToolView.h"
#include "makeup/HuaZhuangView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"

class MakeupBrush {
public:
    static constexpr int kStrokeFrames = 60;

    MakeupBrush(GameSession& session, int width, int height) : _session(session), _width(width), _height(height) {
        ScreenManager::getInstance()->changeScene(SCENE_HUAZHUANG, true);
        session.wait(5);
        _view = dynamic_cast<HuaZhuangView*>(MainLayer::getInstance()->getUINode());
        tap(session.windowCentreOf(_view->getUINode()->getChildByName("duihua")));
        session.wait(3);
        swipeToPageTwo();
        pullUpBrush();
        locateLids();
    }

    HuaZhuangView* view() const { return _view; }

    // Frame `i` of the stroke (0 .. kStrokeFrames - 1): the finger moves, then the game's frame.
    void strokeFrame(int i) {
        const float t = float(i) / kStrokeFrames, u = t < 0.5f ? 2 * t : 2 - 2 * t;  // there and back
        _session.touchMove(_left.x + (_right.x - _left.x) * u, _left.y + (_right.y - _left.y) * u);
        _session.frames(1);
    }

private:
    void tap(engine::Vec2 at) { _session.tap(at.x, at.y); }

    void swipeToPageTwo() {
        const engine::Vec2 mat = _session.windowCentreOf(_view->getToolView()->getUINode()->getChildByName("bg"));
        _session.touchDown(_width * 0.85f, mat.y);
        for (int i = 1; i <= 6; ++i) {
            _session.frames(1);
            _session.touchMove(_width * (0.85f - 0.5f * i / 6), mat.y);
        }
        _session.touchUp(_width * 0.35f, mat.y);
        _session.wait(0.4);
    }

    void pullUpBrush() {
        engine::Node* brush = _view->getToolView()->getToolNode()->getChildByName("tool2")->getChildByName("yanying");
        const engine::Vec2 at = _session.windowCentreOf(brush);
        _session.touchDown(at.x, at.y);
        for (int i = 1; i <= 4; ++i) {
            _session.frames(1);
            _session.touchMove(at.x, at.y - 60.0f * i);
        }
        _session.wait(0.6);  // the copy has swung upright
    }

    // The brush paints at its copy's top-left corner: the finger goes 0.8 of the copy's size to
    // the right of and below the point to paint. The copy is the window's fit scale times 1.2.
    void locateLids() {
        engine::Node* lids = _view->getUINode()->getChildByName("nv")->getChildByName("face")->getChildByName("yanying");
        const engine::Size part = lids->getContentSize();
        const float scale = std::min(_width / 680.0f, _height / 1210.0f) * 1.2f;
        const float copyW = 70 * scale, copyH = 120 * scale;
        auto finger = [&](float fx) {
            const engine::Vec2 tip = _session.toWindow(lids->convertToWorldSpace(engine::Vec2(part.width * fx, part.height * 0.6f)));
            return engine::Vec2(tip.x + 0.8f * copyW, tip.y + 0.8f * copyH);
        };
        _left = finger(0.2f);
        _right = finger(0.8f);
    }

    GameSession& _session;
    int _width, _height;
    HuaZhuangView* _view = nullptr;
    engine::Vec2 _left, _right;  // the finger's window points that put the brush's tip on each lid
};

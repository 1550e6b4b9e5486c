/*
 * Plays the headphone game in two phases that share one touch path. Taps on the knob turn it step
 * by step, and the last turn marks it busy and calls addJinDu(), which shows the meter. From then
 * on a touch anywhere selects the view itself as click node, and onTouchEnded() compares the
 * marker's position with the window. A hit goes to finish() in the base class.
 */
#include "travel/FeiXingXiuXiErJiView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "views/HeadManager.h"

using namespace engine;

namespace {
constexpr double kHintDelay = 0.5;
constexpr double kMeterGrow = 0.3;
// The ends lie 280 units apart, so the marker covers 140 units a second and crosses the 99-unit
// window in about 0.7 s.
constexpr double kMarkerLeg = 2;  // seconds from one end to the other
const Vec2 kMarkerRight(303, 76);
const Vec2 kMarkerLeft(23, 76);

Node* knobOf(Node* dial) { return dial ? dial->getChildByName("tai") : nullptr; }
}  // namespace

void FeiXingXiuXiErJiView::onPrepare() {
    // Hidden until the dial is done; onTouchBegan() relies on this to ignore taps outside the knob
    // during the first phase.
    ui("jindu")->setVisible(false);
    runAction(Sequence::create(DelayTime::create(kHintDelay), CallFunc::create([this] {
        HeadManager::getInstance()->addClickHead(knobOf(ui("tiao")), HEAD_CENTER);
    })));
}

bool FeiXingXiuXiErJiView::onTouchBegan(Touch* touch, Event* event) {
    FeiXingXiuXiBaseView::onTouchBegan(touch, event);
    Node* knob = knobOf(ui("tiao"));
    Node* meter = ui("jindu");
    if (knob && isTappable(knob) && getIsClickNode(knob, touch->getLocation())) {
        setClickNode(knob);
    } else if (meter && meter->isVisible() && isTappable(meter)) {
        setClickNode(this);  // a tap anywhere stops the marker
    }
    return true;
}

void FeiXingXiuXiErJiView::onTouchEnded(Touch*, Event*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    Node* knob = knobOf(ui("tiao"));
    if (clicked == knob) {
        if (!isTappable(knob)) return;
        SoundManager::getInstance()->playEffect("r_3/dianji.mp3");
        // The rotation itself is the step counter: at 0 the first tap sets 150, and at 150 the
        // second sets 270. The limits 1 and 151 leave a small margin for the float comparison.
        if (knob->getRotation() < 1) {
            knob->setRotation(150);
        } else if (knob->getRotation() < 151) {
            knob->setRotation(270);
            HeadManager::getInstance()->removeClickHead();
            // A busy knob fails isTappable(), so later touches on it fall through to the meter
            // branch.
            markBusy(knob);
            addJinDu();
        }
        return;
    }
    Node* meter = ui("jindu");
    if (!isTappable(meter)) return;
    Node* marker = meter->getChildByName("bar");
    const float x = marker->getPositionX();
    // Judged where the marker is when the finger lifts, not when it lands; both edges count, so
    // 110 and 209 win and 109 misses.
    if (x >= kWindowLeft && x <= kWindowRight) {
        marker->stopAllActions();
        // Blocks another win during the 2 s before the popup closes.
        markBusy(meter);
        finish(ui("erji"));
    } else {
        SoundManager::getInstance()->playEffect("cuowutishi.mp3");
    }
}

void FeiXingXiuXiErJiView::addJinDu() {
    Node* meter = ui("jindu");
    meter->setVisible(true);
    meter->setScale(0);
    meter->runAction(ScaleTo::create(kMeterGrow, 1));
    Node* marker = meter->getChildByName("bar");
    // It starts at the left end (its place in the scene file): right first, then back.
    marker->runAction(RepeatForever::create(Sequence::create(MoveTo::create(kMarkerLeg, kMarkerRight),
                                                             MoveTo::create(kMarkerLeg, kMarkerLeft))));
}

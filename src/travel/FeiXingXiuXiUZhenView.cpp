/*
 * Plays the neck-pillow game as timed actions started by one tap. onPrepare hides the full pillow
 * and later points a hint at the pump; a press stores the pump as click node and the release
 * starts addDaQi. From there pump, flat pillow and full pillow run separate sequences, kept in
 * step only by the delay constants, and the last one calls finish.
 */
#include "travel/FeiXingXiuXiUZhenView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "state/SoundManager.h"
#include "views/HeadManager.h"
#include "views/ParManager.h"

using namespace engine;

namespace {
constexpr double kHintDelay = 0.5;
constexpr double kStrokeHalf = 0.3;
constexpr int kStrokes = 3;
constexpr double kPillowDelay = 1.3;
constexpr double kPillowFade = 0.5;
constexpr double kSparkleDelay = 0.5;
}  // namespace

void FeiXingXiuXiUZhenView::onPrepare() {
    ui("uzhen2")->setOpacity(0);
    runAction(Sequence::create(DelayTime::create(kHintDelay), CallFunc::create([this] {
        HeadManager::getInstance()->addClickHead(ui("daqitong"), HEAD_CENTER);
    })));
}

bool FeiXingXiuXiUZhenView::onTouchBegan(Touch* touch, Event* event) {
    FeiXingXiuXiBaseView::onTouchBegan(touch, event);
    Node* pump = ui("daqitong");
    if (pump && isTappable(pump) && getIsClickNode(pump, touch->getLocation())) setClickNode(pump);
    return true;
}

void FeiXingXiuXiUZhenView::onTouchEnded(Touch*, Event*) {
    Node* pump = getClickNode();
    // A tap that takeTap refuses leaves the hint in place and starts no strokes.
    if (!pump || !takeTap(pump)) return;
    HeadManager::getInstance()->removeClickHead();
    addDaQi();
}

void FeiXingXiuXiUZhenView::addDaQi() {
    Node* pump = ui("daqitong");
    pump->runAction(Repeat::create(Sequence::create(
        CallFunc::create([] { SoundManager::getInstance()->playEffect("r_3/daqi.mp3"); }),
        ScaleTo::create(kStrokeHalf, 1, 0.4f), ScaleTo::create(kStrokeHalf, 1)), kStrokes));
    Node* flat = ui("uzhen1");
    flat->runAction(Sequence::create(DelayTime::create(kPillowDelay), CallFunc::create([flat] {
        if (ParticleSystem* smoke = ParManager::getInstance()->addParticle("r_3/yanwu.plist", flat))
            smoke->setScale(smoke->getScale() * 0.5f);
    }), FadeTo::create(kPillowFade, 0)));
    Node* full = ui("uzhen2");
    // Fades in from 1.3 to 1.8 s, just as the flat pillow fades out; finish follows at 2.3 s.
    full->runAction(Sequence::create(DelayTime::create(kPillowDelay), FadeTo::create(kPillowFade, 255),
                                     DelayTime::create(kSparkleDelay), CallFunc::create([this] { finish(ui("daqi")); })));
}

/*
 * Runs the title screen from its first frame to the switch to the map. onRun() builds the nodes,
 * then addStartAction() and addAction() follow through delayed callbacks, so a stage still pending
 * goes with the node it runs on. The touch handlers do not check how far that chain has got.
 * onTouchBegan() records the start button as the clicked node, and onTouchEnded() goes on to
 * onStart() only if that record still matches.
 */
#include "shell/HomeView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "platform/LanguagePaoPaoView.h"
#include "platform/MoreGamesView.h"
#include "platform/RateUsView.h"
#include "platform/YinSiZhengCeShuPingView.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kSceneFile = "r_csb/kaichang.csb";
constexpr double kIntroDelay = 1.5;
constexpr double kToMapSeconds = 2;
}  // namespace

void HomeView::onRun() {
    addScreenNodes("r_csb/kaichang_bj.csb", kSceneFile, ALIGN_CENTER);

    addChild(RateUsView::create());
    addChild(MoreGamesView::create());
    addChild(YinSiZhengCeShuPingView::create());
    if (LanguagePaoPaoView* bubble = LanguagePaoPaoView::create()) {
        addChild(bubble);
        bubble->setPositionY(150 * designSmallScale());
    }

    runAction(Sequence::create(DelayTime::create(kIntroDelay), CallFunc::create([this] { addStartAction(); })));
}

void HomeView::addStartAction() {
    Node* ui = getUINode();
    ui->runAction(ReaderManager::getActionFromStudio(kSceneFile, false));
    auto pop = [] { SoundManager::getInstance()->playAddTool(); };
    // The pops come at 0.15 s and 0.45 s, and addAction() at 1.0 s (0.45 + 0.55). The delays are
    // fixed numbers, not read from the timeline, so a retimed scene file needs them changed too.
    ui->runAction(Sequence::create(DelayTime::create(0.15), CallFunc::create(pop), DelayTime::create(0.3),
                                   CallFunc::create(pop), DelayTime::create(0.55),
                                   CallFunc::create([this] { addAction(); })));
}

void HomeView::addAction() {
    if (Node* title = getUINode()->findDescendantByName("title")) {
        // One round lasts 5.4 s: 5 s at rest, then 0.4 s of wobble. The angles are absolute and
        // end at 0, so no tilt builds up.
        title->runAction(RepeatForever::create(Sequence::create(DelayTime::create(5), RotateTo::create(0.1, -20),
                                                                RotateTo::create(0.2, 20), RotateTo::create(0.1, 0))));
    }
    if (Node* start = getUINode()->findDescendantByName("start")) {
        start->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1.1f))));
    }
}

bool HomeView::onTouchBegan(Touch* touch, Event*) {
    Node* start = getUINode() ? getUINode()->findDescendantByName("start") : nullptr;
    if (!getIsClickNode(start, touch->getLocation())) return false;
    SoundManager::getInstance()->playClickToolDouDou();
    setClickNode(start);
    return true;
}

void HomeView::onTouchEnded(Touch*, Event*) {
    Node* start = getUINode()->findDescendantByName("start");
    // The release position is not tested: a finger that slides off start before lifting still
    // counts.
    if (!start || getClickNode() != start) return;
    clearEvent(true);  // start takes one press
    onStart();
}

void HomeView::onStart() {
    Node* start = getUINode()->findDescendantByName("start");
    SoundManager::getInstance()->playEffect("r_3/qifei.mp3");
    ParManager::getInstance()->addParticle("particle/kaichang/particle_kaishi.plist", start);
    EffectManager::getInstance()->playToFlatToInit(start, 1, 1);
    // Runs on this view, so removing the view within the 2 s also drops the switch.
    runAction(Sequence::create(DelayTime::create(kToMapSeconds), CallFunc::create([] {
        ScreenManager::getInstance()->changeScene(SCENE_DITU, true);
    })));
}

/*
 * Plays the blanket game as a chain of three pictures, of which the first two take a tap. Each
 * accepted tap cross-fades to the next picture, and the opacity that drives the fade also decides
 * which picture can be tapped. The second tap starts the last fade and calls finish() at once.
 */
#include "travel/FeiXingXiuXiTanZiView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "views/HeadManager.h"

using namespace engine;

namespace {
constexpr double kFadeSeconds = 0.5;
constexpr double kHintDelay = 0.5;

// Fades `from` out (marked used) and `to` in from transparent; `then` runs when `to` is shown.
void crossFade(Node* from, Node* to, std::function<void()> then) {
    // Marked before the fade starts, so a second tap in the same moment cannot start it twice; the
    // picture then stays below full opacity and is never tappable again.
    markBusy(from);
    from->runAction(FadeTo::create(kFadeSeconds, 0));
    to->setVisible(true);
    // Starting from 0 also keeps the new picture from taking taps until it reaches 255, half a
    // second later.
    to->setOpacity(0);
    to->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 255), CallFunc::create(std::move(then))));
}
}  // namespace

void FeiXingXiuXiTanZiView::onPrepare() {
    ui("maotan2")->setVisible(false);
    ui("maotan3")->setVisible(false);
    runAction(Sequence::create(DelayTime::create(kHintDelay), CallFunc::create([this] {
        HeadManager::getInstance()->addClickHead(ui("maotan1"), HEAD_CENTER);
    })));
}

bool FeiXingXiuXiTanZiView::onTouchBegan(Touch* touch, Event* event) {
    FeiXingXiuXiBaseView::onTouchBegan(touch, event);
    for (const char* name : {"maotan1", "maotan2"}) {
        Node* blanket = ui(name);
        if (blanket && isTappable(blanket) && getIsClickNode(blanket, touch->getLocation())) {
            setClickNode(blanket);
            break;
        }
    }
    return true;
}

void FeiXingXiuXiTanZiView::onTouchEnded(Touch*, Event*) {
    Node* blanket = getClickNode();
    if (!blanket || !isTappable(blanket)) return;
    SoundManager::getInstance()->playEffect("r_3/dianji.mp3");
    HeadManager::getInstance()->removeClickHead();
    if (blanket->getName() == "maotan1") {
        // The hint for the second tap waits for the end of the fade, when the half-open blanket
        // can accept it.
        crossFade(blanket, ui("maotan2"), [this] { HeadManager::getInstance()->addClickHead(ui("maotan2"), HEAD_CENTER); });
    } else {
        crossFade(blanket, ui("maotan3"), [] {});
        // Runs alongside the fade: the blanket is fully spread after 0.5 s, well within the 2 s
        // before the popup closes.
        finish(ui("kuang"));
    }
}

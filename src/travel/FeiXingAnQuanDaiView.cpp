/*
 * Takes one tap and turns it into a timed buckling, after which the parent flight screen is asked
 * to close the popup. The busy and tappable marks on the tongue control this: busy while opening,
 * tappable after the delay, busy again once tapped. If the layout has no tongue, the whole UI node
 * takes its part, so the same sequence can still run. The seat tag must be set before the popup
 * closes, otherwise 0 is reported.
 */
#include "travel/FeiXingAnQuanDaiView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "travel/FeiXingView.h"
#include "views/HeadManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kUiFile = "r_csb/3_anquandai.csb";
constexpr double kReadyAfter = 0.5;
constexpr double kSlideSeconds = 0.5;
constexpr float kSlideLeft = 80;
constexpr double kCloseAfterClick = 2;
}  // namespace

// A missing UI node, area or part gives null in each case, so callers can test a single result.
Node* FeiXingAnQuanDaiView::getPart(const char* name) const {
    Node* area = getUINode() ? getUINode()->getChildByName("qu") : nullptr;
    return area ? area->getChildByName(name) : nullptr;
}

void FeiXingAnQuanDaiView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio(kUiFile, ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    Node* tongue = getPart("anquandai");
    if (!tongue) {
        Log::writef("flight", "%s has no \"qu\"/\"anquandai\"; any tap buckles the belt", kUiFile);
        return;
    }
    markBusy(tongue);
    runAction(Sequence::create(DelayTime::create(kReadyAfter), CallFunc::create([this, tongue] {
                                   markTappable(tongue);
                                   // The hand needs both ends of its path; without the buckle the
                                   // tongue still becomes tappable.
                                   if (Node* buckle = getPart("anquandai_left"))
                                       HeadManager::getInstance()->addMoveHead(tongue, buckle);
                               })));
}

bool FeiXingAnQuanDaiView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* tongue = getPart("anquandai");
    // Without a tongue the touch position is not tested, so a touch anywhere counts.
    if (!tongue && isTappable(getUINode()))
        setClickNode(getUINode());
    else if (tongue && isTappable(tongue) && getIsClickNode(tongue, touch->getLocation()))
        setClickNode(tongue);
    // The touch is claimed even when it hits nothing; the click node then stays null and
    // onTouchEnded does nothing.
    return true;
}

// The place where the finger lifts is not checked: a press that began on the tongue is enough.
void FeiXingAnQuanDaiView::onTouchEnded(Touch*, Event*) {
    Node* tongue = getClickNode();
    if (!tongue) return;
    setClickNode(nullptr);
    markBusy(tongue);  // one tap only
    HeadManager::getInstance()->removeMoveHead();
    addKaKou();
}

void FeiXingAnQuanDaiView::addKaKou() {
    Node* tongue = getPart("anquandai");
    if (!tongue) tongue = getUINode();
    auto clickIn = [this] {
        SoundManager::getInstance()->playEffect("r_3/anquandaika.mp3");
        if (Node* frame = getPart("kuang")) ParManager::getInstance()->addWanChengXiaoParticle(frame, true);
    };
    // The seat tag and the screen are copied into the inner callback because it runs after the
    // popup has shrunk away, when the popup's own members must not be relied on.
    auto close = [this] {
        auto* screen = dynamic_cast<FeiXingView*>(getParent());
        if (!screen) return;
        const int seatTag = _seatTag;
        screen->removeSUINode(this, [screen, seatTag] { screen->addAnQuanDaiEnd(seatTag); });
        clearEvent(true);
    };
    const float slide = tongue == getUINode() ? 0 : kSlideLeft;
    tongue->runAction(Sequence::create(MoveBy::create(kSlideSeconds, Vec2(-slide, 0)), CallFunc::create(clickIn),
                                       DelayTime::create(kCloseAfterClick), CallFunc::create(close)));
}

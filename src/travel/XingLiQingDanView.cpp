/*
 * Shows the checklist popup and, after a tap on the list, flies it to the traveller's hand and
 * moves the luggage screen to its next step. onTouchBegan remembers whether the list was hit and
 * onTouchEnded starts the flight; the callback at the end of the turning does the handover.
 */
#include "travel/XingLiQingDanView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "state/SoundManager.h"
#include "travel/XingLiView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr double kFlySeconds = 1.0;
constexpr int kChinese = 1;
constexpr const char* kSpinLoop = "r_1/zhuan.mp3";
}  // namespace

void XingLiQingDanView::onRun() {
    addGrayLayer();
    Node* ui =
        ReaderManager::getNodeFromStudio("r_csb/1_qingdan.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    if (LanguageManager::getInstance()->getCurrentLanguage() != kChinese) {
        if (auto* list = dynamic_cast<Sprite*>(ui->getChildByName("qingdan"))) list->setTexture("r_ui/ying/r_qingdan.png");
    }
}

bool XingLiQingDanView::onTouchBegan(Touch* touch, Event*) {
    // Cleared first, so a touch beside the list ends without effect.
    setClickNode(nullptr);
    Node* list = getUINode()->getChildByName("qingdan");
    if (getIsClickNode(list, touch->getLocation())) setClickNode(list);
    return true;  // modal: every touch stops here
}

void XingLiQingDanView::onTouchEnded(Touch*, Event*) {
    Node* list = getClickNode();
    if (!list) return;
    clearEvent(true);
    markBusy(list);  // used: the waiting cue on it goes
    SoundManager::getInstance()->playLoopEffect(kSpinLoop);

    // Into the traveller's hand: her list's place, seen from the popup list's own parent.
    auto* screen = dynamic_cast<XingLiView*>(getParent());
    Node* hand = screen ? screen->findUINode("ren/qingdan") : nullptr;
    // Without a hand to fly to, the list shrinks where it stands.
    Vec2 target = list->getPosition();
    if (hand && hand->getParent() && list->getParent())
        target = list->getParent()->convertToNodeSpace(hand->getParent()->convertToWorldSpace(hand->getPosition()));
    list->runAction(Spawn::create(ScaleTo::create(kFlySeconds, 0), MoveTo::create(kFlySeconds, target)));

    // Both actions last 1 s (the turns take 0.5 s each), so the callback comes as the list
    // arrives. The reference held by the callback keeps the popup alive while it removes itself.
    RefPtr<XingLiQingDanView> self(this);
    list->runAction(Sequence::create(RotateTo::create(kFlySeconds / 2, 180), RotateTo::create(kFlySeconds / 2, 360),
                                     CallFunc::create([self] {
                                         SoundManager::getInstance()->stopLoopEffect(kSpinLoop);
                                         // The step must change before the removal: afterwards the
                                         // popup has no parent to ask.
                                         if (auto* parent = dynamic_cast<StepView*>(self->getParent()))
                                             parent->changeStep(XINGLI_CHANGE2);
                                         self->removeFromParent();
                                     })));
}

/*
 * Shows a letter over its parent screen and returns control once it is dismissed. A press stores
 * the letter as the click node, the release consumes it and starts the fade, and the callback
 * ending the fade advances the parent, then removes the popup.
 */
#include "travel/XingLiYouJianView.h"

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
constexpr double kFadeSeconds = 0.5;
constexpr int kChinese = 1;
}  // namespace

void XingLiYouJianView::onRun() {
    addGrayLayer();
    Node* ui =
        ReaderManager::getNodeFromStudio("r_csb/1_youjian.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    if (LanguageManager::getInstance()->getCurrentLanguage() != kChinese) {
        if (auto* letter = dynamic_cast<Sprite*>(ui->getChildByName("xin"))) letter->setTexture("r_ui/ying/r_xin.png");
    }
}

bool XingLiYouJianView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* letter = getUINode()->getChildByName("xin");
    if (letter && isTappable(letter) && getIsClickNode(letter, touch->getLocation())) setClickNode(letter);
    return true;  // modal: every touch stops here
}

void XingLiYouJianView::onTouchEnded(Touch*, Event*) {
    // Null when the press missed the letter; where the finger lifts is not checked here.
    Node* letter = getClickNode();
    if (!letter) return;
    setClickNode(nullptr);
    SoundManager::getInstance()->playClickToolDouDou();
    markBusy(letter);
    if (Node* gray = getChildByName("grayLayer")) gray->runAction(FadeTo::create(kFadeSeconds, 0));
    // Captured by the callback, so the popup stays alive until the fade ends and through its own
    // removal.
    RefPtr<XingLiYouJianView> self(this);
    letter->runAction(Sequence::create(FadeTo::create(kFadeSeconds, 0), CallFunc::create([self] {
        // Must run before the removal, which detaches the popup from its parent; a parent that is
        // no StepView is left alone.
        if (auto* screen = dynamic_cast<StepView*>(self->getParent())) screen->changeStep(XINGLI_CHANGE1);
        self->removeFromParent();
    })));
}

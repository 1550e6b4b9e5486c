/*
 * Shows a modal card over a grey layer and removes it once a press that began on "ok" ends.
 */
#include "platform/RewardVideoFailView.h"

#include "engine/input/Touch.h"
#include "views/ReaderManager.h"

using namespace engine;

void RewardVideoFailView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("rewardvideo/videofail.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

bool RewardVideoFailView::onTouchBegan(Touch* touch, Event*) {
    // Forgets the last press, so that a touch outside "ok" cannot close the card.
    setClickNode(nullptr);
    Node* ok = getUINode() ? getUINode()->findDescendantByName("ok") : nullptr;
    if (getIsClickNode(ok, touch->getLocation())) setClickNode(ok);
    return true;  // nothing below reacts while the popup is open
}

// Where the finger lifts is not tested; only the start of the press counts.
void RewardVideoFailView::onTouchEnded(Touch*, Event*) {
    if (!getClickNode()) return;
    setClickNode(nullptr);
    clearEvent(true);
    removeFromParent();
}

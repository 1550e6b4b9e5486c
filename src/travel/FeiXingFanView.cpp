/*
 * Sorts each press on the meal trolley into a tab tap or an item drag: onTouchBegan stores the hit
 * as click node or drop node, and the later handlers act on whichever was set. A wish is served
 * during the move, which hides the floating copy. The release reads that hidden copy as the sign
 * of a hit and lets the flight screen decide whether the meal is over.
 */
#include "travel/FeiXingFanView.h"

#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "travel/FeiXingView.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kTrays[] = {"yinliao", "lingshi", "shiwu"};
}

void FeiXingFanView::onRun() {
    Node* node = ReaderManager::getNodeFromStudio(kSceneFile, ALIGN_CENTER_BOTTOM, SCALE_SMALL, kDesignWidth,
                                                  kDesignHeight);
    setUINode(node);
    addChild(node);
}

void FeiXingFanView::addFan(const std::string& name) {
    for (const char* tray : kTrays) {
        if (Node* node = getUINode()->getChildByName(tray)) node->setVisible(name == tray);
    }
}

bool FeiXingFanView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    setDropNode(nullptr);
    if (Node* tabs = getUINode()->getChildByName("leibie")) {
        for (Node* tab : tabs->getChildren()) {
            if (getIsClickNode(tab, touch->getLocation())) {
                setClickNode(tab);
                return true;
            }
        }
    }
    for (const char* name : kTrays) {
        if (Node* slot = slotUnder(getUINode()->getChildByName(name), touch)) {
            beginItemDrag(touch, slot->getChildren().front());
            return true;
        }
    }
    return false;
}

void FeiXingFanView::onTouchMoved(Touch* touch, Event*) {
    Vec2 centre;
    // After a hit the copy is hidden, so dragCentre returns false and the rest of the gesture can
    // serve no further wish.
    if (!dragCentre(touch, centre)) return;
    Node* slot = getDropNode()->getParent();
    // The item is identified by where it lies: the tray's name and the plate's tag. Plate 3 of
    // "shiwu" fits a wish named "shiwu" with tag 3.
    const std::string kind = slot && slot->getParent() ? slot->getParent()->getName() : "";
    const int number = slot ? slot->getTag() : -1;
    forEachWishUnder(centre, [&](Node* bubble, Node* wish) {
        if (wish->getName() == kind && wish->getTag() == number) {
            getDropingView()->setVisible(false);
            markFulfilled(wish);
            if (FeiXingView* screen = getScreen()) screen->addFan(bubble);
        }
        // The search goes on, so a passenger with another wish does not block an overlapping seat.
        return true;
    });
    onDropMove(touch);
}

void FeiXingFanView::onTouchEnded(Touch* touch, Event*) {
    if (Node* tab = getClickNode()) {
        SoundManager::getInstance()->playClickToolDouDou();
        EffectManager::getInstance()->playToFlatToInit(tab, 1, 1);
        addFan(tab->getName());
        return;
    }
    if (!getDropNode()) return;
    if (getDropingView() && !getDropingView()->isVisible()) {
        if (FeiXingView* screen = getScreen()) screen->addFanEnd();
    }
    onDropEnd(touch);
}

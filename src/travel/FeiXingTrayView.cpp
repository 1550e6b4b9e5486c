/*
 * Gives the service trays their shared drag and hit tests, while the trays themselves decide what
 * counts as a match. A tray finds an item with slotUnder, starts it with beginItemDrag, and on
 * each move passes the result of dragCentre to forEachWishUnder. The wishes are looked up in the
 * flight screen's own nodes, so a tray with another parent finds none.
 */
#include "travel/FeiXingTrayView.h"

#include <vector>

#include "engine/input/Touch.h"
#include "travel/FeiXingView.h"

using namespace engine;

namespace {
constexpr float kDragScale = 1.2f;
}

FeiXingView* FeiXingTrayView::getScreen() const { return dynamic_cast<FeiXingView*>(getParent()); }

void FeiXingTrayView::beginItemDrag(Touch* touch, Node* item) {
    setDropNode(item);
    onDropBegin(touch, "", false, 0, kDragScale, false);
}

bool FeiXingTrayView::dragCentre(Touch* touch, Vec2& centre) const {
    const Sprite* copy = getDropingView();
    if (!getDropNode() || !copy || !copy->isVisible()) return false;
    const Size size = copy->getContentSize();
    // From the anchor (0.8, 0.2) to the middle is -0.3 of the width and +0.3 of the height. A 100
    // x 100 picture at scale 1.2 puts the centre 36 left of and 36 above the finger.
    centre = touch->getLocation() +
             Vec2(-0.3f * size.width * copy->getScaleX(), 0.3f * size.height * copy->getScaleY());
    return true;
}

void FeiXingTrayView::forEachWishUnder(const Vec2& point,
                                       const std::function<bool(Node* bubble, Node* wish)>& visit) const {
    FeiXingView* screen = getScreen();
    Node* ui = screen ? screen->getUINode() : nullptr;
    Node* seats = ui ? ui->findDescendantByName("zuowei") : nullptr;
    Node* bubbles = ui ? ui->findDescendantByName("xiangfa") : nullptr;
    if (!seats || !bubbles) return;
    // Copies: a visit may change the bubbles (a fulfilled wish starts its shrink).
    const std::vector<Node*> seatList = seats->getChildren();
    const std::vector<Node*> bubbleList = bubbles->getChildren();
    for (Node* seat : seatList) {
        if (!getIsClickNode(seat, point)) continue;
        for (Node* bubble : bubbleList) {
            // Seat and bubble belong together by equal tags, not by their order.
            if (bubble->getTag() != seat->getTag() || !bubble->isVisible()) continue;
            if (bubble->getChildrenCount() != 1) continue;
            // A wish being fulfilled (its bubble shrinking away) is marked 254 and takes nothing more.
            Node* wish = bubble->getChildren().front();
            if (!isTappable(wish)) continue;
            if (!visit(bubble, wish)) return;
        }
    }
}

Node* FeiXingTrayView::slotUnder(Node* group, Touch* touch) const {
    if (!group) return nullptr;
    for (Node* slot : group->getChildren()) {
        // Empty slots are passed over, so callers may take the first child without a check.
        if (slot->getChildrenCount() > 0 && getIsClickNode(slot, touch->getLocation())) return slot;
    }
    return nullptr;
}

// What the two service trays of the flight (meals, rest) share: they sit on the flight screen,
// drag copies of their items, and test the centre of the floating copy against the passengers'
// wish bubbles above the seats.
#pragma once

#include <functional>

#include "views/DropView.h"

class FeiXingView;

class FeiXingTrayView : public DropView {
public:
    const char* getTypeName() const override { return "FeiXingTrayView"; }

protected:
    // The flight screen this tray was added to, or null.
    FeiXingView* getScreen() const;
    // Starts the drag of a tray item, as both trays do: a copy of the item, which hides meanwhile.
    void beginItemDrag(engine::Touch* touch, engine::Node* item);
    // The centre of the floating copy (its anchor lies at (0.8, 0.2)) for the touch; false when no
    // copy is showing.
    bool dragCentre(engine::Touch* touch, engine::Vec2& centre) const;
    // Calls `visit` for each visible wish bubble whose seat lies under `point`, seat by seat in draw
    // order, with the bubble's wish sprite; `visit` returns false to stop the search. A wish taken by
    // a drop is marked with opacity 254 (markFulfilled) and skipped from then on.
    void forEachWishUnder(const engine::Vec2& point,
                          const std::function<bool(engine::Node* bubble, engine::Node* wish)>& visit) const;
    static void markFulfilled(engine::Node* wish) { markBusy(wish); }
    // The first slot of `group` under the touch that holds an item (its first child), or null.
    engine::Node* slotUnder(engine::Node* group, engine::Touch* touch) const;
};

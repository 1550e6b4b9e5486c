// The lock badge of an item that a rewarded video unlocks: a padlock with a play sign, added as a
// child of the item (a list icon or a tool) and removed when the item unlocks. Claims no touches,
// so a tap on it is a tap on the item.
#pragma once

#include "views/BaseView.h"

class RewardVideoLockView : public BaseView {
public:
    // The badge's own name; the item's unlock removes its child of that name.
    static constexpr const char* kName = "lock_rewardvideo";

    static RewardVideoLockView* create() { return createView<RewardVideoLockView>(); }
    const char* getTypeName() const override { return "RewardVideoLockView"; }
    // Names itself and holds "lock_ad.png" at its origin, scaled by 1.5.
    void onRun() override;
};

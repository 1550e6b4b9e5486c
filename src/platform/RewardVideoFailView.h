// The popup shown when a locked item is tapped and no rewarded video is ready: a card with a sad
// film and an "ok" button that closes it. It claims every touch while it is open.
#pragma once

#include "views/SUIView.h"

class RewardVideoFailView : public SUIView {
public:
    static RewardVideoFailView* create() { return createView<RewardVideoFailView>(); }
    const char* getTypeName() const override { return "RewardVideoFailView"; }
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

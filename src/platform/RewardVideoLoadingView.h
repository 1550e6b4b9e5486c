// The waiting view while a rewarded video plays: the grey layer and a spinning wheel at the
// window's centre. It claims every touch, so nothing below reacts until the video closes and the
// rewarded-video manager removes it (by its name, "video_loading", given by the manager).
#pragma once

#include "views/SUIView.h"

class RewardVideoLoadingView : public SUIView {
public:
    static RewardVideoLoadingView* create() { return createView<RewardVideoLoadingView>(); }
    const char* getTypeName() const override { return "RewardVideoLoadingView"; }
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
};

// The small permanent rating button of the home screen, bottom left, animated. A touch that begins
// on it leads to the platform's rating action when it ends; no sound, no popup. Chinese and English
// have their own pictures; other languages keep the scene file's.
#pragma once

#include "views/BaseView.h"

class RateUsView : public BaseView {
public:
    static RateUsView* create() { return createView<RateUsView>(); }
    const char* getTypeName() const override { return "RateUsView"; }
    void onRun() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

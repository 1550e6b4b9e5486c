// The not-enough-coins notice of the shop, closed by its button "queding".
#pragma once

#include "views/SUIView.h"

class GouMaiBuGouView : public SUIView {
public:
    static GouMaiBuGouView* create() { return createView<GouMaiBuGouView>(); }
    const char* getTypeName() const override { return "GouMaiBuGouView"; }

    void onRun() override;
    // Claims every touch (the popup is modal); the button under it becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

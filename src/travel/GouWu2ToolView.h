// The shop's category strip along the right edge: one button per category, named like it. A tap
// wobbles the button and shows that category in the shop.
#pragma once

#include "views/BaseView.h"

class GouWu2ToolView : public BaseView {
public:
    static GouWu2ToolView* create() { return createView<GouWu2ToolView>(); }
    const char* getTypeName() const override { return "GouWu2ToolView"; }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

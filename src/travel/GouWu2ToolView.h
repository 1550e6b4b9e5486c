// The shop's category strip along the right edge: one round button per category, named like the
// category. A tap puts every button back, wobbles the tapped one and shows its category in the
// shop (the strip's parent, GouWu2View).
#pragma once

#include "views/ToolView.h"

class GouWu2ToolView : public ToolView {
public:
    static GouWu2ToolView* create() { return createView<GouWu2ToolView>(); }
    const char* getTypeName() const override { return "GouWu2ToolView"; }

    void onRun() override;
    void onToolClick(engine::Touch* touch) override;
};

// The travel stop's strip of destination cards at the right edge ("r_csb/5_3_ui.csb", the cards
// under "tool" / "tool1", each tagged with the background it shows).
//
// A tap wobbles the card (the others stop) and shows, among the backgrounds of the travel stop,
// only the one with the card's tag, with the big glitter on it. A tag no background has changes
// nothing. The strip's parent is the travel stop.
#pragma once

#include "views/ToolView.h"

class LvXingToolView : public ToolView {
public:
    static LvXingToolView* create() { return createView<LvXingToolView>(); }
    const char* getTypeName() const override { return "LvXingToolView"; }

    void onRun() override;
    void onToolClick(engine::Touch* touch) override;
};

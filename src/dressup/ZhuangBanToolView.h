// The dress-up screen's category panel: four buttons at the right edge, one per garment category
// ("shangyi", "xiayi", "weijin", "xiezi"), in "r_csb/2_2_ui.csb" under "tool" / "tool1".
//
// The buttons only answer taps (no drag). A tap wobbles the button (the others stop), steps the
// panel 170 units (times its scale) to the left in 0.5 s to make room for the list, and asks the
// screen for that category's list. The list brings the panel back when it closes.
#pragma once

#include "dressup/ZhuangBanTables.h"
#include "views/ToolView.h"

class ZhuangBanToolView : public ToolView {
public:
    static ZhuangBanToolView* create() { return createView<ZhuangBanToolView>(); }
    const char* getTypeName() const override { return "ZhuangBanToolView"; }

    void onRun() override;
    void onToolClick(engine::Touch* touch) override;

    // The panel's step aside while the list is open (170 times its UI scale, to the side of its
    // tables) and back to (0, 0); each stops the panel's other actions and takes 0.5 s.
    void moveAside();
    void moveBack();

    // The panel's file, its step aside and its categories; the travel twin gives its own.
    virtual const DressScreen& screenTables() const { return zhuangBanScreen(); }

    static constexpr double kMoveSeconds = 0.5;
    static constexpr float kAsideDistance = 170;
};

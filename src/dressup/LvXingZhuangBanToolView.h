// The travel dress-up screen's category panel ("r_csb/5_2_ui.csb"): eleven buttons in two columns
// at the right edge, under "tool" / "tool1". The dress-up panel's taps on the travel tables: a tap
// wobbles the button, steps the panel 170 units to the right, under the list, and opens the list
// of the button's category.
#pragma once

#include "dressup/ZhuangBanToolView.h"

class LvXingZhuangBanToolView : public ZhuangBanToolView {
public:
    static LvXingZhuangBanToolView* create() { return createView<LvXingZhuangBanToolView>(); }
    const char* getTypeName() const override { return "LvXingZhuangBanToolView"; }

    const DressScreen& screenTables() const override { return lvXingZhuangBanScreen(); }
};

// The travel makeup screen's tool panel ("r_csb/5_1_ui.csb"): the first panel's six pages of tools
// without earrings and the hat, painting the travel canvases with the travel colours. Its lipstick
// paints at another point of the carried bullet than the first screen's.
#pragma once

#include "makeup/HuaZhuangToolView.h"

class LvXingHuaZhuangToolView : public HuaZhuangToolView {
public:
    static LvXingHuaZhuangToolView* create() { return createView<LvXingHuaZhuangToolView>(); }
    const char* getTypeName() const override { return "LvXingHuaZhuangToolView"; }

    const HuaZhuangTables& tables() const override { return lvXingHuaZhuangTables(); }
};

// One icon of the travel makeup list. A tap applies it with the tables of its list (the travel
// fields, canvases and composer calls), as the first screen's icons do with theirs.
#pragma once

#include "makeup/HuaZhuangListIconView.h"

class LvXingHuaZhuangListIconView : public HuaZhuangListIconView {
public:
    static LvXingHuaZhuangListIconView* create() { return createView<LvXingHuaZhuangListIconView>(); }
    const char* getTypeName() const override { return "LvXingHuaZhuangListIconView"; }
};

// The travel makeup screen. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class LvXingHuaZhuangView : public BaseView {
public:
    static LvXingHuaZhuangView* create() { return createView<LvXingHuaZhuangView>(); }
    const char* getTypeName() const override { return "LvXingHuaZhuangView"; }
};

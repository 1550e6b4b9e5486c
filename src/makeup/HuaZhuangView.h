// The makeup screen. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class HuaZhuangView : public BaseView {
public:
    static HuaZhuangView* create() { return createView<HuaZhuangView>(); }
    const char* getTypeName() const override { return "HuaZhuangView"; }
};

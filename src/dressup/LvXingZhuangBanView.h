// The travel dress-up screen. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class LvXingZhuangBanView : public BaseView {
public:
    static LvXingZhuangBanView* create() { return createView<LvXingZhuangBanView>(); }
    const char* getTypeName() const override { return "LvXingZhuangBanView"; }
};

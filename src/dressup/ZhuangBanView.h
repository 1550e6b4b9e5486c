// The dress-up screen. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class ZhuangBanView : public BaseView {
public:
    static ZhuangBanView* create() { return createView<ZhuangBanView>(); }
    const char* getTypeName() const override { return "ZhuangBanView"; }
};

// The travel stop. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class LvXingView : public BaseView {
public:
    static LvXingView* create() { return createView<LvXingView>(); }
    const char* getTypeName() const override { return "LvXingView"; }
};

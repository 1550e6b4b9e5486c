// The flight. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class FeiXingView : public BaseView {
public:
    static FeiXingView* create() { return createView<FeiXingView>(); }
    const char* getTypeName() const override { return "FeiXingView"; }
};

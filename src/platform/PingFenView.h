// The rating popup. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class PingFenView : public BaseView {
public:
    static PingFenView* create() { return createView<PingFenView>(); }
    const char* getTypeName() const override { return "PingFenView"; }
};

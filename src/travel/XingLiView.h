// Luggage packing. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class XingLiView : public BaseView {
public:
    static XingLiView* create() { return createView<XingLiView>(); }
    const char* getTypeName() const override { return "XingLiView"; }
};

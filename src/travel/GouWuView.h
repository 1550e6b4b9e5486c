// The shop. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class GouWuView : public BaseView {
public:
    static GouWuView* create() { return createView<GouWuView>(); }
    const char* getTypeName() const override { return "GouWuView"; }
};

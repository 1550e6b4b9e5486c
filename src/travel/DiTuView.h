// The map. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class DiTuView : public BaseView {
public:
    static DiTuView* create() { return createView<DiTuView>(); }
    const char* getTypeName() const override { return "DiTuView"; }
};

// The home screen. Until its content is built, the view is empty.
#pragma once

#include "views/BaseView.h"

class HomeView : public BaseView {
public:
    static HomeView* create() { return createView<HomeView>(); }
    const char* getTypeName() const override { return "HomeView"; }
};

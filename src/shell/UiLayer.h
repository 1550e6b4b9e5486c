// The usual parent of popups. It builds nothing and claims no touch itself.
#pragma once

#include "views/BaseView.h"

class UiLayer : public BaseView {
public:
    static UiLayer* getInstance();
    const char* getTypeName() const override { return "UiLayer"; }
};

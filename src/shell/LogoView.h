// The first screen: the logo with a loading bar, during which an app-open advert may show.
#pragma once

#include "views/BaseView.h"

class LogoView : public BaseView {
public:
    static LogoView* create() { return createView<LogoView>(); }
    const char* getTypeName() const override { return "LogoView"; }

    // The platform's app-open advert events while the logo screen is current.
    void addOpenSuccess() {}
    void addOpenFail() {}
    void addLogo() {}
};

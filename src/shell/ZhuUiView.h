// The main UI view "zhuui_view": the coin counter at the top of the window ("r_csb/jinbi.csb",
// whose number label "num" shows the balance), moved down below a notch.
#pragma once

#include "views/BaseView.h"

class ZhuUiView : public BaseView {
public:
    static ZhuUiView* create() { return createView<ZhuUiView>(); }
    const char* getTypeName() const override { return "ZhuUiView"; }
    void onRun() override;
    // Shows the current balance in "num".
    void changeXinXi();
};

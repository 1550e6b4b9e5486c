// The letter of the luggage screen: a popup on the grey layer showing the letter "xin" of
// "r_csb/1_youjian.csb" (the Chinese letter in the file; every other language reads
// "r_ui/ying/r_xin.png"). A tap on the letter fades it out with the grey layer (0.5 s), then the
// screen goes on to XINGLI_CHANGE1 and the popup removes itself. The popup claims every touch while
// it is open, so nothing beneath reacts. Opened with BaseView::addSUINode on the luggage screen,
// which it finds again as its parent.
#pragma once

#include "views/BaseView.h"

class XingLiYouJianView : public BaseView {
public:
    static XingLiYouJianView* create() { return createView<XingLiYouJianView>(); }
    const char* getTypeName() const override { return "XingLiYouJianView"; }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

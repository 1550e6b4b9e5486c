// The packing checklist of the luggage screen: a popup on the grey layer showing the list
// "qingdan" of "r_csb/1_qingdan.csb" (the Chinese list in the file; every other language reads
// "r_ui/ying/r_qingdan.png"). A tap on the list stops the popup's touches and flies the list into
// the traveller's hand ("ren/qingdan" of the screen): it shrinks to nothing and moves there in 1 s
// while turning twice half round, to the sound of "r_1/zhuan.mp3"; then the screen goes on to
// XINGLI_CHANGE2 and the popup removes itself. The popup claims every touch while it is open.
// Opened with BaseView::addSUINode on the luggage screen, which it finds again as its parent.
#pragma once

#include "views/BaseView.h"

class XingLiQingDanView : public BaseView {
public:
    static XingLiQingDanView* create() { return createView<XingLiQingDanView>(); }
    const char* getTypeName() const override { return "XingLiQingDanView"; }

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

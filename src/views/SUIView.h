// The base of modal popups: a DropView whose touch listener is registered ahead of the whole scene.
//
// On entering the stage a popup listens at fixed priority −2 − n, n being the number of popups
// opened on this screen so far (SUIManager's count, reset to 0 by every screen switch); so the
// newest popup gets touches first and, claiming them, blocks everything beneath it. Popups are
// opened with BaseView::addSUINode and closed with BaseView::removeSUINode on their holder; a
// popup's onRun() usually starts with addGrayLayer().
#pragma once

#include "views/DropView.h"

class SUIView : public DropView {
public:
    static SUIView* create() { return createView<SUIView>(); }
    const char* getTypeName() const override { return "SUIView"; }

    // Registers the listener at the next modal priority and counts this popup.
    void onEnter() override;
    // Removes the listener; the count stays (closing does not give the priority back).
    void onExit() override;
};

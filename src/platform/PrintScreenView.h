// The photo view: a camera flash, then the captured screen in a frame on the grey layer, with a
// button to save it to the device's pictures, one to send it by e-mail and one to close the view.
//
// Created by ButtonLayer::onSave and added to the running scene above every layer. While it is on
// the stage its listener, at fixed priority -100 ahead of everything else, claims every touch, so
// nothing beneath reacts. "close" stops the listener, slides the view out to the right in 0.5 s,
// asks for the banner again and removes the view. Scene file "printscreen/printscreen.csb": "png"
// (the frame that holds the picture), "core" (its displayed size is the picture's), "close",
// "email", "photo".
#pragma once

#include "views/BaseView.h"

class PrintScreenView : public BaseView {
public:
    static PrintScreenView* create() { return createView<PrintScreenView>(); }
    const char* getTypeName() const override { return "PrintScreenView"; }

    // Registers the listener at priority -100 / removes it.
    void onEnter() override;
    void onExit() override;

    // Flash, grey layer, scene file, the capture in the frame, the buttons kept round.
    void onRun() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void addCapture();
    void keepButtonsRound();
    void onClose();
};

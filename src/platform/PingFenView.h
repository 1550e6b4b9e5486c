// The rating popup: "do you like the game?" with yes ("queding") and no ("quxiao"). Yes leads to
// the platform's rating action and stores that the player rated (and the counter, now 0); no
// stores nothing, so the popup returns in the next run. Either answer closes the popup; a tap
// anywhere else does nothing. While it is open the guide pointer's moving hints are hidden.
#pragma once

#include "views/SUIView.h"

class PingFenView : public SUIView {
public:
    static PingFenView* create() { return createView<PingFenView>(); }
    const char* getTypeName() const override { return "PingFenView"; }
    void onRun() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

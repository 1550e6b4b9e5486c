// The celebration of a finished stage: "guankajieshu.mp3" and two star bursts, one at the window
// centre and one rising from the middle of the bottom edge. The bursts live on the effect layer
// until the next screen switch; the view itself draws nothing and takes no touch.
#pragma once

#include "views/BaseView.h"

class StepEndView : public BaseView {
public:
    static StepEndView* create() { return createView<StepEndView>(); }
    const char* getTypeName() const override { return "StepEndView"; }
    void onRun() override;
};

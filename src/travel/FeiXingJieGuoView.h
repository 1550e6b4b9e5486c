// The rating of a flight stage: one to three satisfaction stars that pop in one after the other,
// and the passengers' review picture for that many stars. Two or three stars play the success
// sound and the stage-end celebration on the card; one star plays the failure sound.
//
// A modal popup that the flight screen opens with addSUINode. A tap on the card closes it through
// the screen (removeSUINode); when it has shrunk away the screen goes on with the step that
// follows the rated one.
#pragma once

#include "travel/StepView.h"
#include "views/SUIView.h"

class FeiXingJieGuoView : public SUIView {
public:
    static FeiXingJieGuoView* create() { return createView<FeiXingJieGuoView>(); }
    const char* getTypeName() const override { return "FeiXingJieGuoView"; }

    // The grey layer and the card; in Chinese the review pictures are swapped for the other set.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Shows `stars` (1..3) for the stage that ended with `step` (a result step of the flight).
    void addJieGuo(int stars, GAME_STEP step);

    // The step that follows a result step; the step itself for any other.
    static GAME_STEP getNextStep(GAME_STEP step);

    GAME_STEP getResultStep() const { return _resultStep; }

private:
    GAME_STEP _resultStep = XINGLI_START;
};

// The crew girl's chapter line on the flight: the player's own girl, dressed as on the styling
// screens, walks in from the left, says one line in a bubble and walks out again; then the flight
// goes on with the step that follows that line.
//
// The view is a plain child of the flight screen (not a modal popup); lying above the screen's
// content it gets every touch first and claims them all, so nothing below reacts while it is up.
// The bubble takes one tap, and only once it has grown (opacity 254 while it animates, 255 when it
// can be tapped).
#pragma once

#include "travel/StepView.h"
#include "views/BaseView.h"

class FeiXingDuiHuaView : public BaseView {
public:
    static FeiXingDuiHuaView* create() { return createView<FeiXingDuiHuaView>(); }
    const char* getTypeName() const override { return "FeiXingDuiHuaView"; }

    // The grey layer, the scene file, the dressed girl; the girl and the bubble start hidden.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- the line -----------------------------------------------------------------------------
    // Shows the line of `step` (a dialogue step of the flight) and starts the entrance.
    void addHua(GAME_STEP step);
    // The girl slides in from x = -680 in 1 s, then the bubble.
    void addJin();
    // The bubble grows in 0.3 s with the line's text, then takes a tap.
    void addDuiHua();
    // The bubble shrinks, the grey layer fades, the girl walks out to the left; then the screen
    // (the parent) goes to the next step and the view removes itself.
    void addZou();

    // ---- the chapter table --------------------------------------------------------------------
    // The text id of a dialogue step ("duihua3_1" ... "duihua3_7"), "" for any other step.
    static const char* getTextKey(GAME_STEP step);
    // The step that follows a dialogue step; the step itself for any other.
    static GAME_STEP getNextStep(GAME_STEP step);

    GAME_STEP getDialogueStep() const { return _dialogueStep; }

private:
    GAME_STEP _dialogueStep = XINGLI_START;
};

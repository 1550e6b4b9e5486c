// The base of the two step-driven screens (the luggage packing and the flight): a linear machine of
// steps, each with its entry actions.
//
// A screen runs as a chain of steps. Every step is entered once, by changeStep(), either from the
// end of an animation (a callback at the end of an action sequence) or from the player's touches.
// changeStep stores the step and runs decodeStep() at once, inside the same call; it does not
// compare the new step with the old one. Everything a step does on entry lives in the screen's
// decodeStep(), one case per step:
//
//   class MyStepScreen : public StepView {
//       void decodeStep() override {
//           switch (getStep()) {
//               case XINGLI_WALK_IN: ...; runAction(...then changeStep(XINGLI_TALK1)); break;
//               default: break;   // values without entry actions
//           }
//       }
//   };
//
// A StepView is a DropView, so a step may drag copies of the screen's elements.
#pragma once

#include "views/DropView.h"

// Every step of both step screens. 1..22 are the luggage packing (10 is not used), 23..40 the flight.
enum GAME_STEP {
    // ---- luggage packing ----------------------------------------------------------------------
    XINGLI_START = 1,         // the value a screen is created with; nothing shown yet
    XINGLI_WALK_IN = 2,       // the traveller slides in
    XINGLI_TALK1 = 3,         // first speech bubble
    XINGLI_LETTER = 4,        // the envelope shakes with a tap hint
    XINGLI_LETTER_OPEN = 5,   // letter popup
    XINGLI_CHANGE1 = 6,       // transition; the traveller now holds a suitcase and a checklist
    XINGLI_TALK2 = 7,         // second speech bubble
    XINGLI_LIST_HINT = 8,     // tap hint on the checklist
    XINGLI_LIST_OPEN = 9,     // checklist popup
    XINGLI_CHANGE2 = 11,      // transition to the suitcase
    XINGLI_UNZIP = 12,        // trace the zipper to open
    XINGLI_UNZIP_ANIM = 13,   // unzip animation
    XINGLI_OPEN = 14,         // the lid opens
    XINGLI_PACK1 = 15,        // pack the first layer
    XINGLI_DIVIDER = 16,      // the divider slides in
    XINGLI_PACK2 = 17,        // pack the second layer
    XINGLI_CLOSE_HINT = 18,   // tap hint on the open lid
    XINGLI_CLOSE = 19,        // the lid closes, the suitcase moves
    XINGLI_ZIP = 20,          // trace the zipper to close
    XINGLI_ZIP_ANIM = 21,     // zip animation
    XINGLI_END = 22,          // stage end; the next button is shown

    // ---- the flight ---------------------------------------------------------------------------
    FEIXING_TALK1 = 23,         // dialogue "duihua3_1"
    FEIXING_BOARDING = 24,      // seat the passengers
    FEIXING_RESULT1 = 25,       // boarding result with stars
    FEIXING_TALK2 = 26,         // dialogue "duihua3_2"
    FEIXING_BELTS = 27,         // check the seat belts
    FEIXING_TAKEOFF = 28,       // take-off animation
    FEIXING_TALK3 = 29,         // dialogue "duihua3_3"
    FEIXING_MEAL = 30,          // meal service
    FEIXING_RESULT2 = 31,       // meal result
    FEIXING_TALK4 = 32,         // dialogue "duihua3_4"
    FEIXING_REST = 33,          // rest service
    FEIXING_RESULT3 = 34,       // rest result
    FEIXING_TALK5 = 35,         // dialogue "duihua3_5"
    FEIXING_ARRIVAL = 36,       // passengers leave, lost items appear
    FEIXING_TALK6 = 37,         // dialogue "duihua3_6"
    FEIXING_LOST_ITEMS = 38,    // hand back the lost items
    FEIXING_TALK7 = 39,         // dialogue "duihua3_7"
    FEIXING_END = 40,           // stage end, coins, the next button
};

class StepView : public DropView {
public:
    const char* getTypeName() const override { return "StepView"; }

    // ---- the step machine ---------------------------------------------------------------------
    // Stores `step` and runs decodeStep() for it before returning. Not virtual: screens change
    // what a step does, never how steps are entered.
    void changeStep(GAME_STEP step);
    GAME_STEP getStep() const { return _step; }

    // ---- overridable operation, in slot order after DropView's ---------------------------------
    // The entry actions of getStep(); empty here.
    virtual void decodeStep();

protected:
    GAME_STEP _step = XINGLI_START;
};

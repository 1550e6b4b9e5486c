/*
 * Stores the new step before decodeStep runs, because overrides read it through getStep().
 */
#include "travel/StepView.h"

void StepView::changeStep(GAME_STEP step) {
    _step = step;
    decodeStep();
}

void StepView::decodeStep() {}

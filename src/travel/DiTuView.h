// The map: the hub between the stages. Five stop buttons "step" (tags 1..5) with their numbered
// markers "level" (same tags) and a "flag" on the stop chosen last.
//
// The stops pulse one after the other, 2 s apart, in a 10.9 s cycle. A stop is chosen by a touch
// that begins and ends on its button or its marker: the map stops listening, the plane sound plays,
// the button squashes, the flag moves there, the whole map zooms to 1.2 around the stop in 0.5 s,
// sparkles burst on it at 0.5 s and its screen opens at 1.5 s.
#pragma once

#include "views/BaseView.h"

class DiTuView : public BaseView {
public:
    static DiTuView* create() { return createView<DiTuView>(); }
    const char* getTypeName() const override { return "DiTuView"; }

    // Loads the background and the UI (their timelines loop), then the pulse and the flag.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The idle pulse of every "step": tag t waits (t - 1) * 2 + 0.1 s, grows to 1.1 in 0.5 s,
    // shrinks back in 0.3 s and waits (6 - t) * 2 s, for ever.
    void addAction();
    // Puts the flag on the "level" marker of the stop chosen last and starts its wobble; leaves it
    // where it is when no marker has that tag.
    void addCurrentMap();
    // The choice of `stop` (a "step", or a "level" without a button): flag, zoom, sparkles, switch.
    void onSeleteScene(engine::Node* stop);

    // Tag of the pulse actions, so they can be stopped without cutting a running squash.
    static constexpr int kPulseTag = 3101;
};

// The travel stop: the girl in her travel look in front of a destination, a strip of destination
// cards at the right edge and a camera button.
//
// Scene files: "r_csb/5_3_bj.csb" (the backgrounds, tagged by destination; the file decides which
// shows first) and "r_csb/5_3.csb" (the girl "nv" and the camera button "paizhao"). A card of the
// strip shows only its background, with the big glitter. The camera button takes a photo that
// shows neither the strip nor itself. The strip is a child of the view; the field does not own it.
#pragma once

#include "views/BaseView.h"

class LvXingToolView;

class LvXingView : public BaseView {
public:
    static LvXingView* create() { return createView<LvXingView>(); }
    const char* getTypeName() const override { return "LvXingView"; }

    // Backgrounds, girl and camera, the strip, and her travel look without sparkles.
    void onRun() override;
    // Claims a touch on the camera button only.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    LvXingToolView* getToolView() const { return _toolView; }

private:
    LvXingToolView* _toolView = nullptr;
};

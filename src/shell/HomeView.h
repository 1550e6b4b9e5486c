// The title screen: the sky background, the title that drops in and wobbles, the pulsing start
// button, and four small views (rate us, more games, privacy policy, the language bubble).
//
// 1.5 s after it is built the scene file's own timeline plays (title and start come in) with two
// pops of "daojuchuxian.mp3"; 1 s later the title starts wobbling and start pulsing. Start takes
// one press: the view stops listening, the plane takes off with sparkles, and the map follows 2 s
// later.
#pragma once

#include "views/BaseView.h"

class HomeView : public BaseView {
public:
    static HomeView* create() { return createView<HomeView>(); }
    const char* getTypeName() const override { return "HomeView"; }
    void onRun() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The intro: the timeline and its two sounds, then addAction().
    void addStartAction();
    // The endless title wobble and start pulse.
    void addAction();
    // The press of start: take-off sound, sparkles, squash, the map 2 s later.
    void onStart();
};

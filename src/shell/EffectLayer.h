// The top layer for transient nodes: drag copies, guide pointers, flying coins, particles of
// effects and the loading curtain. Everything on it dies at the next screen switch.
//
// While a drag copy ("drop_view") is on it, its guard listener (fixed priority −99, ahead of every
// screen, button and popup) swallows every new touch, so nothing else reacts during a drag; and
// the same while a touch block ("touch_guard", blockTouches) is on it.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

class EffectLayer : public engine::Layer {
public:
    static EffectLayer* getInstance();
    const char* getTypeName() const override { return "EffectLayer"; }

    // Swallows every new touch for `seconds` from now (a later call restarts the time). An advert
    // covers the game from outside it: a tap aimed at its close button that lands just after it
    // has gone must reach nothing. Cleared with everything else at the next screen switch.
    void blockTouches(double seconds);

    void onEnter() override;
    void onExit() override;

private:
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
};

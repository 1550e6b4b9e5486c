// The top layer for transient nodes: drag copies, guide pointers, flying coins, particles of
// effects and the loading curtain. Everything on it dies at the next screen switch.
//
// While a drag copy ("drop_view") is on it, its guard listener (fixed priority −99, ahead of every
// screen and button) swallows every new touch, so nothing else reacts during a drag.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

class EffectLayer : public engine::Layer {
public:
    static EffectLayer* getInstance();
    const char* getTypeName() const override { return "EffectLayer"; }

    void onEnter() override;
    void onExit() override;

private:
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // owned by the dispatcher
};

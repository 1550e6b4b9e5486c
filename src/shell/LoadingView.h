// The loading curtain of a screen switch: a full-window picture that fades in over 0.5 s, blocks
// every touch beneath it, and dissolves in 8 x 8 tiles from the bottom left toward the top right
// over 1.5 s when onClear() is called, then removes itself.
#pragma once

#include "engine/effects/GridNode.h"

class LoadingView : public engine::GridNode {
public:
    static LoadingView* create();
    bool init() override;
    const char* getTypeName() const override { return "LoadingView"; }
    void onEnter() override;
    // Starts the closing dissolve.
    void onClear();
};

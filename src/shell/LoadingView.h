// The loading curtain of a screen switch: a full-window picture that fades in over 0.5 s, blocks
// every touch beneath it, and dissolves in 8 x 8 tiles from the bottom left toward the top right
// over 1.5 s when onClear() is called, then removes itself.
//
// Between the new screen's creation and the dissolve the curtain hides everything: warmBeneath()
// spends those frames drawing the screen's pictures offscreen (engine::PictureWarmer), then makes
// the dissolve's picture of the curtain, so the dissolve's first frame copies kept samples instead
// of filtering every picture and capturing the curtain at once.
#pragma once

#include <memory>

#include "engine/effects/GridNode.h"

namespace engine {
class PictureWarmer;
}

class LoadingView : public engine::GridNode {
public:
    static LoadingView* create();
    bool init() override;
    const char* getTypeName() const override { return "LoadingView"; }
    void onEnter() override;
    // Starts warming the pictures of the scene beneath, a few frames from now (the decoder's
    // workers get a head start), a window's worth of pixels a frame, until done or onClear().
    void warmBeneath();
    void update(float dt) override;
    // Starts the closing dissolve.
    void onClear();

protected:
    ~LoadingView() override;

private:
    int _warmIn = -1;  // frames before warming starts; -1: not asked
    std::unique_ptr<engine::PictureWarmer> _warmer;
};

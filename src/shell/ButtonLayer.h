// The layer of global buttons above every screen: settings column, next button, more games.
#pragma once

#include "engine/scene/Layer.h"

class ButtonLayer : public engine::Layer {
public:
    static ButtonLayer* getInstance();
    const char* getTypeName() const override { return "ButtonLayer"; }

    // Adapts the bar to the screen just switched to.
    void changeScene();
    // Shows or hides the next button.
    void setNextVisible(bool show);
    // Slide the corner buttons out of the way while a tool is dragged, and back.
    void onDropStartAction();
    void onDropEndAction();
};

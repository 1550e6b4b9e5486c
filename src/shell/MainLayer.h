// The layer that holds the current screen view (its UI node), and the owner of the back key.
//
// The first back press in a run asks the platform for its common page, every later one for the
// exit prompt, whatever screen is shown.
#pragma once

#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"

class MainLayer : public engine::Layer {
public:
    static MainLayer* getInstance();
    const char* getTypeName() const override { return "MainLayer"; }

    // Adds a non-null node as a child and records it as the UI node; null is ignored.
    void addUINode(engine::Node* node);
    engine::Node* getUINode() const { return _uiNode; }
    // Overwrites the pointer only; children are not added or removed.
    void setUINode(engine::Node* node) { _uiNode = node; }

    void onEnter() override;
    // While the layer is shrunk to fit above a banner, fills the window's sides beside it with the
    // banner's frame colour and clips the screen to its own rectangle.
    void visit(engine::Canvas& canvas, const engine::AffineTransform& parentToWindow, float parentOpacity) override;
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

private:
    engine::Node* _uiNode = nullptr;  // the current screen view, a child; not owned beyond that
};

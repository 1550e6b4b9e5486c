// The common frame of the four rest games of the flight (blanket, eye mask, headphones, neck
// pillow): a popup on the grey layer that loads its scene file, claims every touch so nothing below
// it reacts, and, when its game is won, puts the completion sparkle on a node and 2 s later asks
// its holder, the rest tray, to close it and count the item as done.
//
// Each game derives from this, names its item and scene file, prepares its nodes in onPrepare()
// and tests its own rule in onTouchBegan() after calling the base (which clears the click node).
#pragma once

#include <string>

#include "views/SUIView.h"

class FeiXingXiuXiBaseView : public SUIView {
public:
    const char* getTypeName() const override { return "FeiXingXiuXiBaseView"; }

    void onRun() override;
    // Clears the click node and claims the touch; games add their rule after it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // "maotan", "yanzhao", "erji" or "uzhen": what the rest tray marks as done.
    virtual const char* getItemName() const = 0;

protected:
    virtual const char* getSceneFile() const = 0;
    // Called by onRun() once the UI node is in place.
    virtual void onPrepare() {}
    // The game is won: sparkle on `node`, then after 2 s the holder closes the popup.
    void finish(engine::Node* node);
    // The holder closes the popup now (the shrink, then the tray's addCaoZuoEnd).
    void close();
    // A named node of the UI (anywhere below it), or null.
    engine::Node* ui(const std::string& name) const;
    // The target is accepted only at opacity 255, and once accepted it is set to 254 (one tap each).
    static bool takeTap(engine::Node* target);
};

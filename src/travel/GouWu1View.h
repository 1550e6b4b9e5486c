// The shop's intro: the shopkeeper in her boutique says two lines in a speech bubble "duihua"
// (text "info"). The first comes 1.5 s after the screen opens; a tap on it brings the second,
// which tells the player's coin balance; a tap on that opens the shop.
#pragma once

#include "views/BaseView.h"

class GouWu1View : public BaseView {
public:
    static GouWu1View* create() { return createView<GouWu1View>(); }
    const char* getTypeName() const override { return "GouWu1View"; }

    void onRun() override;
    // Only the bubble is followed, and only while it is tappable (opacity 255).
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The first line grows from nothing in 0.3 s, then becomes tappable.
    void addFirstBubble();
    // The bubble shrinks in 0.3 s, takes the line with the balance and grows back in 0.3 s.
    void addSecondBubble();

    bool getSecondBubble() const { return secondBubble; }

private:
    engine::Node* bubble() const;

    bool secondBubble = false;  // the second line has been shown
};

// The holder of one skeletal animation's display (see DragonBonesManager): a BaseView with no
// content of its own.
#pragma once

#include <string>

#include "views/BaseView.h"

class DragonBonesView : public BaseView {
public:
    static DragonBonesView* create() { return createView<DragonBonesView>(); }
    const char* getTypeName() const override { return "DragonBonesView"; }

    // Adds the display of the armature name + "_armature" at (0, 0), playing the animation
    // name + "_animation" `playTimes` times. Without skeleton data nothing is added (logged once
    // per name).
    void addDragonBonesAnimate(const std::string& name, int playTimes);
    // The display added last, or null.
    engine::Node* getArmature() const { return _armature; }

private:
    engine::Node* _armature = nullptr;  // child of this view
};

// Skeletal animations made with a skeletal-animation editor, placed like scene files.
//
// The engine has no skeletal-animation runtime yet, and no screen of the game plays one. This
// manager therefore only checks, on first use, that the skeleton data
// "bnm_4/chongzi/chongzi_ske.json" and its atlas "bnm_4/chongzi/chongzi_tex.json" are readable
// and logs once (tag "skeleton") when they are not. A view made here holds an empty display node
// named name + "_armature" when the data is there, and nothing (one log line) when it is not; it is
// scaled and placed as the placement rules below say, so callers can lay it out today and get the
// animation when a runtime exists.
#pragma once

#include <string>

class DragonBonesView;

class DragonBonesManager {
public:
    static DragonBonesManager* getInstance();

    // A view playing `name`'s animation `playTimes` times (0 for ever), scaled by a SCALETYPE and
    // placed by an ALIGNTYPE: centre bottom (W / 2, scale Y × 605), centre top (W / 2, H − scale Y
    // × 605), centre (W / 2, H / 2), anything else the origin. Autoreleased; never null.
    DragonBonesView* getActionNodeFromDragonBones(const std::string& name, int align, int scale, int playTimes);

    // Whether the skeleton data and its atlas were found.
    bool hasSkeletonData() const { return _loaded; }

private:
    DragonBonesManager();
    bool _loaded = false;
};

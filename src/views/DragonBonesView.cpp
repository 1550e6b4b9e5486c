#include "views/DragonBonesView.h"

#include <set>

#include "engine/base/Log.h"
#include "views/DragonBonesManager.h"

using namespace engine;

void DragonBonesView::addDragonBonesAnimate(const std::string& name, int) {
    if (!DragonBonesManager::getInstance()->hasSkeletonData()) {
        static std::set<std::string> logged;
        if (logged.insert(name).second)
            Log::write("skeleton", "no skeleton data for armature " + name + "_armature; nothing shown");
        return;
    }
    // Without a skeletal runtime the armature is an empty display of the right name and place;
    // the animation name + "_animation" has nothing to play yet.
    Node* display = Node::create();
    display->setName(name + "_armature");
    display->setPosition(0, 0);
    addChild(display);
    _armature = display;
}

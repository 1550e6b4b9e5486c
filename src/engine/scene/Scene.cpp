/*
 * Makes the director's root node window-sized, measuring the window once, when the scene is
 * initialised.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine

/*
 * Keeps a touch listener for as long as the layer is on stage and claims a new touch whenever a
 * child with one of two names is present. No flag is kept: adding or removing such a child is what
 * starts or ends the block.
 */
#include "shell/EffectLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

namespace {
constexpr int kGuardPriority = -99;
constexpr const char* kTouchGuard = "touch_guard";
}

EffectLayer* EffectLayer::getInstance() {
    return singleton<EffectLayer>([] { return createAndInit<EffectLayer>(); });
}

void EffectLayer::onEnter() {
    Layer::onEnter();
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch*, Event*) {
        return getChildByName("drop_view") != nullptr || getChildByName(kTouchGuard) != nullptr;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener, kGuardPriority);
}

void EffectLayer::onExit() {
    if (_touchListener) Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener = nullptr;
    Layer::onExit();
}

void EffectLayer::blockTouches(double seconds) {
    // The newest call wins even when it is shorter: blockTouches(5) followed at once by
    // blockTouches(1) ends after 1 s.
    removeChildByName(kTouchGuard);
    Node* guard = Node::create();
    guard->setName(kTouchGuard);
    addChild(guard);
    // The guard times its own removal, and that ends the block.
    guard->runAction(Sequence::create(DelayTime::create(seconds), RemoveSelf::create()));
}

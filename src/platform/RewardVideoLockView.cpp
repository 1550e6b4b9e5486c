/*
 * Draws an enlarged padlock and names the view so that it can be found.
 */
#include "platform/RewardVideoLockView.h"

#include "engine/scene/Sprite.h"

using namespace engine;

void RewardVideoLockView::onRun() {
    setName(kName);
    Sprite* padlock = Sprite::create("lock_ad.png");
    if (!padlock) return;
    padlock->setScale(1.5f);
    addChild(padlock);
}

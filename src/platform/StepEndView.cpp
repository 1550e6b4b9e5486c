/*
 * Plays one sound and asks ParManager for two particle effects, at the window's centre and bottom
 * middle, keeping no hold on either itself.
 */
#include "platform/StepEndView.h"

#include "engine/director/Director.h"
#include "state/SoundManager.h"
#include "views/ParManager.h"

using namespace engine;

void StepEndView::onRun() {
    SoundManager::getInstance()->playEffect("guankajieshu.mp3");
    const Size win = Director::getInstance()->getWinSize();
    ParManager::getInstance()->addParticle("particle/jieshu/tongguan1.plist", Vec2(win.width / 2, win.height / 2));
    ParManager::getInstance()->addParticle("particle/jieshu/tongguan2.plist", Vec2(win.width / 2, 0));
}

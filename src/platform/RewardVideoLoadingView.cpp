/*
 * Builds a grey layer with an endlessly turning wheel in the middle and claims touches for as long
 * as it is up.
 */
#include "platform/RewardVideoLoadingView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "shell/ScreenManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void RewardVideoLoadingView::onRun() {
    addGrayLayer();
    Sprite* wheel = Sprite::create("rewardvideo/video_loading.png");
    // Without the picture the view still blocks input: the grey layer is already added and touches
    // are claimed all the same.
    if (!wheel) return;
    wheel->setName("wheel");
    const Size win = Director::getInstance()->getWinSize();
    // Half the window each way, for example (640, 360) in a window of 1280 by 720.
    wheel->setPosition(win.width / 2, win.height / 2);
    wheel->setScale(ScreenManager::getScreenBigScale(kDesignWidth, kPopupDesignHeight));
    addChild(wheel);
    // Half a turn a second, for ever; the reset keeps the angle from growing.
    wheel->runAction(RepeatForever::create(Sequence::create(
        RotateTo::create(1, 180), RotateTo::create(1, 360), CallFunc::create([wheel] { wheel->setRotation(0); }))));
}

bool RewardVideoLoadingView::onTouchBegan(Touch*, Event*) { return true; }

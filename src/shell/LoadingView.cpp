#include "shell/LoadingView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/effects/TileFadeOutTR.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "views/ReaderManager.h"

using namespace engine;

LoadingView* LoadingView::create() { return createAndInit<LoadingView>(); }

bool LoadingView::init() {
    if (!GridNode::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void LoadingView::onEnter() {
    GridNode::onEnter();
    auto* blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker, this);

    const Size win = Director::getInstance()->getWinSize();
    Sprite* picture = Sprite::create("loader/loading.png");
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(designBigScale());
    picture->setOpacity(0);
    addChild(picture);
    picture->runAction(FadeTo::create(0.5, 255));
}

void LoadingView::onClear() {
    runAction(TileFadeOutTR::create(1.5, 8, 8));
    runAction(Sequence::create(DelayTime::create(1.5), RemoveSelf::create()));
}

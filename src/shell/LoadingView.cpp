#include "shell/LoadingView.h"

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/effects/TileFadeOutTR.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/PictureWarmer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr float kFadeIn = 0.5f;
// The ground comes a few frames after the picture is opaque, before the old screen goes (0.6 s).
constexpr float kGroundAt = 0.55f;
// Frames between the new screen's creation and the first pictures warmed.
constexpr int kWarmAfterFrames = 2;
}

LoadingView* LoadingView::create() { return createAndInit<LoadingView>(); }

LoadingView::~LoadingView() = default;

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
    // Once the picture is opaque, a black ground one pixel past every edge of the window: it shows
    // nowhere the picture is, and it lets the compositor see that the curtain hides the whole
    // window (the picture's filtered edges do not count as covering), so the frame that builds
    // the next screen beneath it draws only the curtain.
    LayerColor* ground = LayerColor::create(Color4B(0, 0, 0, 255), win.width + 2, win.height + 2);
    ground->setPosition(-1, -1);
    ground->setVisible(false);
    addChild(ground, -1);
    ground->runAction(Sequence::create(DelayTime::create(kGroundAt), Show::create()));
    Sprite* picture = Sprite::create("loader/loading.png");
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(designBigScale());
    picture->setOpacity(0);
    addChild(picture);
    picture->runAction(FadeTo::create(kFadeIn, 255));
}

void LoadingView::warmBeneath() {
    _warmIn = kWarmAfterFrames;
    scheduleUpdate();
}

void LoadingView::update(float) {
    if (_warmIn > 0) {
        --_warmIn;
        return;
    }
    if (_warmIn < 0) return;
    const Size win = Director::getInstance()->getWinSize();
    const int w = int(std::lround(win.width)), h = int(std::lround(win.height));
    if (!_warmer) {
        // A frame of its own: making the frame-sized scratch canvas is a picture's worth of work.
        _warmer = std::make_unique<PictureWarmer>(Director::getInstance()->getRunningScene(), w, h);
        return;
    }
    if (_warmer->done()) {
        // The frame after: the dissolve's picture of the curtain, which its first frame would make.
        prepareGrid();
        _warmer.reset();
        _warmIn = -1;
        unscheduleUpdate();
        return;
    }
    _warmer->step(long(w) * h);
}

void LoadingView::onClear() {
    _warmer.reset();
    _warmIn = -1;
    unscheduleUpdate();
    runAction(TileFadeOutTR::create(1.5, 8, 8));
    runAction(Sequence::create(DelayTime::create(1.5), RemoveSelf::create()));
}

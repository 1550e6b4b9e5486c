/*
 * Chooses by the shortcut flag whether the intro or the shop becomes the first child. The intro
 * finds this view through getParent() and calls addGouWu2 after its second line, so it has to stay
 * a direct child.
 */
#include "travel/GouWuView.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "shell/ButtonLayer.h"
#include "state/DataManager.h"
#include "travel/GouWu1View.h"
#include "travel/GouWu2View.h"
#include "views/EffectManager.h"

using namespace engine;

namespace {
// The curtain is black from 0.5 s to 1.5 s; the screens change in the middle of it.
constexpr double kSwapDelay = 1;
}  // namespace

void GouWuView::onRun() {
    if (DataManager::getInstance()->getIsKuaiJieGouWu()) {
        addGouWu2Init();
        return;
    }
    addGouWu1();
    ButtonLayer::getInstance()->setNextVisible(false);
}

void GouWuView::onExit() {
    // Cleared only on leaving, because GouWu2View reads the flag again when the first category is
    // chosen.
    DataManager::getInstance()->setIsKuaiJieGouWu(false);
    BaseView::onExit();
}

void GouWuView::addGouWu1() { addChild(GouWu1View::create()); }

void GouWuView::addGouWu2Init() { addChild(GouWu2View::create()); }

void GouWuView::addGouWu2() {
    EffectManager::getInstance()->addZhuanChang();
    // The sequence runs on this view, not on the intro, so removeAllChildren does not remove the
    // node that carries it.
    runAction(Sequence::create(DelayTime::create(kSwapDelay), CallFunc::create([this] {
                                   removeAllChildren();
                                   addGouWu2Init();
                                   ButtonLayer::getInstance()->setNextVisible(true);
                               })));
}

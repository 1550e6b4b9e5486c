/*
 * Opens a garment list from a tap: the clicked button's node name is looked up in the screen's
 * tables, and the style found goes to the parent screen.
 */
#include "dressup/ZhuangBanToolView.h"

#include "dressup/ZhuangBanTables.h"
#include "dressup/ZhuangBanView.h"
#include "engine/actions/IntervalActions.h"
#include "views/ReaderManager.h"

using namespace engine;

void ZhuangBanToolView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(screenTables().panel, ALIGN_RIGHT_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

void ZhuangBanToolView::onToolClick(Touch*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    initTool();  // every button stops wobbling and stands as it started
    onToolClickShake();
    moveAside();

    const DressCategory* category = findDressCategoryByButton(screenTables(), clicked->getName());
    auto* screen = dynamic_cast<ZhuangBanView*>(getParent());
    if (category && screen) screen->addList(category->style);
}

void ZhuangBanToolView::moveAside() {
    stopAllActions();
    // The target is an absolute position, so a second tap while the panel is already aside adds no
    // further step. With direction −1 and a UI scale of 0.8 it is −1 · 170 · 0.8 = −136.
    const float aside = screenTables().asideDirection * kAsideDistance * getUINode()->getScaleX();
    runAction(MoveTo::create(kMoveSeconds, Vec2(aside, 0)));
}

void ZhuangBanToolView::moveBack() {
    stopAllActions();
    runAction(MoveTo::create(kMoveSeconds, Vec2(0, 0)));
}

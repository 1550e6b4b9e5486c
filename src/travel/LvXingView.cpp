#include "travel/LvXingView.h"

#include "dressup/ZhuangBanTables.h"
#include "engine/input/Touch.h"
#include "painting/SaveFaceManager.h"
#include "shell/ButtonLayer.h"
#include "travel/LvXingToolView.h"
#include "views/ReaderManager.h"

using namespace engine;

void LvXingView::onRun() {
    addScreenNodes("r_csb/5_3_bj.csb", "r_csb/5_3.csb", ALIGN_CENTER);

    _toolView = LvXingToolView::create();
    addChild(_toolView);

    SaveFaceManager* composer = SaveFaceManager::getInstance();
    composer->addSaveFace_LvXing(this);
    // The travel look, in the order the travel dress-up screen puts it on (a dress, top or bottom
    // may change the others, so the order is part of the look).
    for (DressCall dress : lvXingZhuangBanScreen().dressOrder) (composer->*dress)(this, false);
}

bool LvXingView::onTouchBegan(Touch* touch, Event*) {
    Node* camera = getUINode()->getChildByName("paizhao");
    if (!camera || !getIsClickNode(camera, touch->getLocation())) return false;
    setClickNode(camera);
    return true;
}

void LvXingView::onTouchEnded(Touch*, Event*) {
    Node* camera = getClickNode();
    if (!camera) return;
    setClickNode(nullptr);
    // The photo shows the girl and her destination, not the controls.
    if (_toolView) _toolView->setVisible(false);
    camera->setVisible(false);
    ButtonLayer::getInstance()->onSave(nullptr);
    if (_toolView) _toolView->setVisible(true);
    camera->setVisible(true);
}

#include "travel/GouWu2ToolView.h"

#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "travel/GouWu2View.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void GouWu2ToolView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("r_csb/4_2_ui.csb", ALIGN_RIGHT_CENTER, SCALE_SMALL, 680, 1210);
    setUINode(ui);
    addChild(ui);
}

bool GouWu2ToolView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* tool = getUINode()->getChildByName("tool");
    if (!tool) return false;
    for (Node* group : tool->getChildren())
        for (Node* item : group->getChildren())
            if (getIsClickNode(item, touch->getLocation())) {
                setClickNode(item);
                return true;
            }
    return false;
}

void GouWu2ToolView::onTouchEnded(Touch*, Event*) {
    Node* item = getClickNode();
    if (!item) return;
    SoundManager::getInstance()->playClickTool();
    Node* tool = getUINode()->getChildByName("tool");
    for (Node* group : tool->getChildren())
        for (Node* other : group->getChildren()) {
            other->stopAllActions();
            other->setRotation(0);
        }
    EffectManager::getInstance()->playShake(item);
    if (auto* shop = dynamic_cast<GouWu2View*>(getParent())) shop->addWuPin(item->getName());
}

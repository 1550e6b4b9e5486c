/*
 * Loads the category strip and passes a tapped button's node name to the parent shop as the
 * category, so button names must match the names of the shelf groups.
 */
#include "travel/GouWu2ToolView.h"

#include "travel/GouWu2View.h"
#include "views/ReaderManager.h"

using namespace engine;

void GouWu2ToolView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("r_csb/4_2_ui.csb", ALIGN_RIGHT_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

void GouWu2ToolView::onToolClick(Touch*) {
    Node* tool = getClickNode();
    if (!tool) return;
    initTool();
    onToolClickShake();
    if (auto* shop = dynamic_cast<GouWu2View*>(getParent())) shop->addWuPin(tool->getName());
}

/*
 * Puts up the strip of destination cards and turns a tap on a card into a change of background on
 * the parent travel stop. Card and background are paired by tag alone, so the two scene files must
 * agree on their tags.
 */
#include "travel/LvXingToolView.h"

#include "engine/base/Log.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void LvXingToolView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("r_csb/5_3_ui.csb", ALIGN_RIGHT_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

void LvXingToolView::onToolClick(Touch*) {
    Node* clicked = getClickNode();
    if (!clicked) return;
    // The reset must come before onToolClickShake; run afterwards it would stop the wobble just
    // started.
    initTool();  // every button stops wobbling and stands as it started
    onToolClickShake();

    auto* stop = dynamic_cast<BaseView*>(getParent());
    Node* backgrounds = stop ? stop->getUIBgNode() : nullptr;
    if (!backgrounds) return;
    Node* chosen = backgrounds->getChildByTag(clicked->getTag());
    if (!chosen) {
        // A card without its picture keeps the destination that shows rather than none.
        Log::writef("travel", "r_csb/5_3_bj.csb has no background with the tag %d of the card \"%s\"",
                    clicked->getTag(), clicked->getName().c_str());
        return;
    }
    // Reached only with a match, so one background stays visible.
    for (Node* background : backgrounds->getChildren()) background->setVisible(background == chosen);
    ParManager::getInstance()->addHuanZhuangParticleBig(chosen, 0);
}

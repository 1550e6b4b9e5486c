/*
 * Builds the coin counter, shifts it below the top inset and fills in the balance. The number is a
 * snapshot: changeXinXi() has to be called again after the balance changes.
 */
#include "shell/ZhuUiView.h"

#include <cmath>
#include <string>

#include "engine/director/Director.h"
#include "engine/text/Label.h"
#include "engine/text/NumberLabel.h"
#include "state/UserManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void ZhuUiView::onRun() {
    Node* ui =
        ReaderManager::getNodeFromStudio("r_csb/jinbi.csb", ALIGN_CENTER_TOP, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    // The top inset of the safe area, in whole pixels.
    const Director* director = Director::getInstance();
    const Rect safe = director->getSafeAreaRect();
    // What remains above the safe area, with y pointing up: height 2400, origin 60 and safe height
    // 2240 leave 100, so the panel moves down by 100.
    const int inset = static_cast<int>(director->getWinSize().height - safe.origin.y - safe.size.height);
    ui->setPositionY(ui->getPositionY() - static_cast<float>(inset));
    changeXinXi();
}

void ZhuUiView::changeXinXi() {
    // Before onRun() has set the UI node there is no label to fill.
    if (!getUINode()) return;
    Node* num = getUINode()->findDescendantByName("num");
    const std::string text = std::to_string(UserManager::getInstance()->getJinBi());
    if (auto* label = dynamic_cast<NumberLabel*>(num)) label->setString(text);
    else if (auto* ttf = dynamic_cast<Label*>(num)) ttf->setString(text);
}

/*
 * Loads a studio layout, shows the child of one node whose tag equals the current language, and
 * turns a finished tap into a call to SDKManager. onRun stores the loaded node before it calls
 * addAction, because addAction and the touch methods search inside that node. The child hit in
 * onTouchBegan is kept as the click node, and onTouchEnded tests it again at the lifting point.
 */
#include "platform/YinSiZhengCeShuPingView.h"

#include "engine/input/Touch.h"
#include "platform/LanguageManager.h"
#include "platform/SDKManager.h"
#include "state/SoundManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void YinSiZhengCeShuPingView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("yinsizhengce/yinsizhengce_shuping.csb", ALIGN_CENTER_BOTTOM,
                                                SCALE_SMALL, kDesignWidth, kPopupDesignHeight);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void YinSiZhengCeShuPingView::addAction() {
    Node* buttons = getUINode()->findDescendantByName("yinsizhengce");
    if (!buttons) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    for (Node* child : buttons->getChildren()) child->setVisible(child->getTag() == language);
}

bool YinSiZhengCeShuPingView::onTouchBegan(Touch* touch, Event*) {
    // Forgets the button of the previous tap, so a touch that misses leaves no old click node
    // behind.
    setClickNode(nullptr);
    Node* buttons = getUINode()->findDescendantByName("yinsizhengce");
    if (!buttons) return false;
    for (Node* child : buttons->getChildren()) {
        if (getIsClickNode(child, touch->getLocation())) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void YinSiZhengCeShuPingView::onTouchEnded(Touch* touch, Event*) {
    // A finger that slides off the button before lifting opens nothing.
    if (!getClickNode() || !getIsClickNode(getClickNode(), touch->getLocation())) return;
    SoundManager::getInstance()->playClickToolDouDou();
    SDKManager::getInstance()->onYinSiZhengCe();
}

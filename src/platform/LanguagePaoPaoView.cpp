/*
 * Shows the bubble that matches the current language and opens the language chooser when it is
 * tapped. The bubble is picked once, when the view is built, so a later language change shows only
 * after addAction runs again or the view is rebuilt. A touch is claimed only when it begins on a
 * bubble.
 */
#include "platform/LanguagePaoPaoView.h"

#include "engine/input/Touch.h"
#include "platform/LanguageManager.h"
#include "platform/LanguageView.h"
#include "shell/UiLayer.h"
#include "state/SoundManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void LanguagePaoPaoView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("language/language_paopao.csb", ALIGN_RIGHT_BOTTOM, SCALE_SMALL,
                                                kDesignWidth, kPopupDesignHeight);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void LanguagePaoPaoView::addAction() {
    Node* bubbles = getUINode()->findDescendantByName("paopao");
    if (!bubbles) return;
    const int language = LanguageManager::getInstance()->getCurrentLanguage();
    for (Node* child : bubbles->getChildren()) child->setVisible(child->getTag() == language);
}

bool LanguagePaoPaoView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* bubbles = getUINode()->findDescendantByName("paopao");
    if (!bubbles) return false;
    for (Node* child : bubbles->getChildren()) {
        if (getIsClickNode(child, touch->getLocation())) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(Touch* touch, Event*) {
    // The release is tested against the bubble the touch began on, so sliding off it cancels the
    // tap.
    if (!getClickNode() || !getIsClickNode(getClickNode(), touch->getLocation())) return;
    SoundManager::getInstance()->playClickToolDouDou();
    UiLayer::getInstance()->addChild(LanguageView::create());
}

/*
 * Puts the animated rating button on the stage with a picture chosen by language, and turns a
 * press on it into a call to SDKManager.
 */
#include "platform/RateUsView.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "platform/SDKManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void RateUsView::onRun() {
    Node* ui = ReaderManager::getActionNodeFromStudio("rateus/rateus.csb", ALIGN_LEFT_BOTTOM, SCALE_SMALL, true,
                                                      kDesignWidth, kPopupDesignHeight);
    // Multiplies the fitted scale instead of replacing it, so the button keeps its fit to the
    // window: a scale of 0.5 becomes 0.6.
    ui->setScale(ui->getScaleX() * 1.2f, ui->getScaleY() * 1.2f);
    setUINode(ui);
    addChild(ui);
    if (auto* button = dynamic_cast<Sprite*>(ui->findDescendantByName("common"))) {
        const int language = LanguageManager::getInstance()->getCurrentLanguage();
        if (language == 1) button->setTexture("rateus/pingjia_zhongwen.png");
        else if (language == 2) button->setTexture("rateus/pingjia_yingwen.png");
    }
}

bool RateUsView::onTouchBegan(Touch* touch, Event*) {
    Node* button = getUINode()->findDescendantByName("common");
    // A miss returns false, so the touch is not claimed here and stays free for other listeners.
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void RateUsView::onTouchEnded(Touch*, Event*) {
    if (getClickNode() && getClickNode()->getName() == "common") SDKManager::getInstance()->onCommon();
}

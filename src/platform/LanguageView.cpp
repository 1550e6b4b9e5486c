/*
 * Builds the chooser popup, marks the current language's button and carries out a choice. A
 * touch's start only remembers the button under it, and its end acts on that button wherever the
 * finger lifts. The button's tag travels as the language code to LanguageManager, after which the
 * screen is rebuilt.
 */
#include "platform/LanguageView.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "platform/MoreGamesBtnView.h"
#include "platform/SDKManager.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"
#include "state/SoundManager.h"
#include "views/ReaderManager.h"

using namespace engine;

void LanguageView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("language/language.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth,
                                                kPopupDesignHeight);
    setUINode(ui);
    addChild(ui);
    addCurrentMark();
}

void LanguageView::addCurrentMark() {
    // A child can tell which language it is in without reading: the current one's button glows.
    const int current = LanguageManager::getInstance()->getCurrentLanguage();
    for (Node* child : getUINode()->getChildren()) {
        // Language buttons share one name, so the tag tells them apart. The current code is never
        // 0, so the button that asks the device gets no mark.
        if (child->getName() != "language" || child->getTag() != current) continue;
        Sprite* mark = Sprite::create("language/language_xuanzhong.png");
        mark->setName("language_mark");
        const Size size = child->getContentSize();
        mark->setPosition(size.width / 2, size.height / 2);
        child->addChild(mark);
        return;
    }
}

bool LanguageView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    const Vec2 at = touch->getLocation();
    Node* close = getUINode()->findDescendantByName("close");
    // Tested before the language buttons, so close wins where they overlap.
    if (getIsClickNode(close, at)) {
        setClickNode(close);
        return true;
    }
    for (Node* child : getUINode()->getChildren()) {
        if (child->getName() == "language" && getIsClickNode(child, at)) {
            setClickNode(child);
            break;
        }
    }
    return true;
}

void LanguageView::onTouchEnded(Touch*, Event*) {
    Node* chosen = getClickNode();
    if (!chosen) return;
    setClickNode(nullptr);
    if (chosen->getName() == "close") {
        clearEvent(true);
        removeFromParent();
        return;
    }
    chooseLanguage(chosen->getTag());
}

// The language must change before the scene does, because the home screen picks its pictures while
// it is being built. The scene change takes this popup off its layer, so the code after it uses no
// members of the view.
void LanguageView::chooseLanguage(int code) {
    SoundManager::getInstance()->playClickToolDouDou();
    if (code != 0) LanguageManager::getInstance()->setCurrentLanguage(code);
    else SDKManager::getInstance()->getLanguage();
    // The switch also clears the UI layer, and with it this popup.
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    if (MoreGamesBtnView* button = ButtonLayer::getInstance()->getMoreGamesBtn()) button->changeLanguage();
}

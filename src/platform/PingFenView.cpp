/*
 * Shows the rating question, swaps in English pictures where needed and handles the yes or no
 * answer. A touch's start remembers the button under it, and its end gives the answer wherever the
 * finger lifts. Both answers share the sound, the button animation and the closing; yes also calls
 * the platform and stores the result in between.
 */
#include "platform/PingFenView.h"

#include <utility>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "platform/LanguageManager.h"
#include "platform/PingFenManager.h"
#include "platform/SDKManager.h"
#include "shell/EffectLayer.h"
#include "shell/UiLayer.h"
#include "state/LocalManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
// Reaches only the hints on the effect layer at the moment of the call; one added later keeps its
// own visibility.
void setMoveHeadsVisible(bool visible) {
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName() == "move_head") child->setVisible(visible);
}
}  // namespace

void PingFenView::onEnter() {
    setMoveHeadsVisible(false);
    SUIView::onEnter();
}

// Tied to leaving the scene and not to an answer, so the hints return however the popup is
// removed.
void PingFenView::onExit() {
    setMoveHeadsVisible(true);
    SUIView::onExit();
}

void PingFenView::onRun() {
    addGrayLayer();
    Node* ui =
        ReaderManager::getNodeFromStudio("azs_csb/pingfen.csb", ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    setUINode(ui);
    addChild(ui);
    // The scene file's own pictures are Chinese; every other language reads the English ones.
    if (LanguageManager::getInstance()->getCurrentLanguage() == 1) return;
    const std::pair<const char*, const char*> pictures[] = {{"biaoti", "azs_pingfen/rateus.png"},
                                                            {"info", "azs_pingfen/doyoulike.png"},
                                                            {"queding", "azs_pingfen/yes.png"},
                                                            {"quxiao", "azs_pingfen/no.png"}};
    // A node that is missing or is not a sprite is skipped and the other pictures are still
    // swapped.
    for (const auto& [name, file] : pictures)
        if (auto* sprite = dynamic_cast<Sprite*>(ui->findDescendantByName(name))) sprite->setTexture(file);
}

bool PingFenView::onTouchBegan(Touch* touch, Event*) {
    // Forgets the button of an earlier touch, so a touch that begins beside both buttons ends
    // without an answer.
    setClickNode(nullptr);
    for (const char* name : {"queding", "quxiao"}) {
        Node* button = getUINode()->findDescendantByName(name);
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;  // nothing below reacts while the popup is open
}

void PingFenView::onTouchEnded(Touch*, Event*) {
    Node* button = getClickNode();
    if (!button) return;
    SoundManager::getInstance()->playClickToolDouDou();
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    if (button->getName() == "queding") {
        SDKManager::getInstance()->onCommon();
        // The flag is set before the write, so that the stored state already includes this answer.
        PingFenManager::getInstance()->setIsPingFen(true);
        LocalManager::getInstance()->writeLocal_PingFen();
    }
    setClickNode(nullptr);  // a second tap during the close animation answers nothing
    UiLayer::getInstance()->removeSUINode(this, nullptr);
}

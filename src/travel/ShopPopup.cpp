/*
 * Shared helpers for the shop's popups: build puts up the scene, buttonUnder and takePressed
 * handle the start and end of a touch, and close hands the popup back to its holder. They keep no
 * state of their own; the pressed button travels between the two touch halves as the popup's click
 * node.
 */
#include "travel/ShopPopup.h"

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/NumberLabel.h"
#include "platform/LanguageManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/BaseView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace shoppopup {

namespace {
// Passes null through, so calls can be nested without checking each level.
Node* firstChild(Node* node) { return node && !node->getChildren().empty() ? node->getChildren().front() : nullptr; }
}  // namespace

void build(BaseView* popup, const char* file, const char* languageOnePicture) {
    popup->addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio(file, ALIGN_CENTER, SCALE_SMALL, kDesignWidth, kDesignHeight);
    popup->setUINode(ui);
    popup->addChild(ui);
    if (LanguageManager::getInstance()->getCurrentLanguage() != 1) return;
    if (auto* picture = dynamic_cast<Sprite*>(firstChild(firstChild(ui)))) picture->setTexture(languageOnePicture);
}

Node* buttonUnder(BaseView* popup, Touch* touch, std::initializer_list<const char*> names) {
    Node* ui = popup->getUINode();
    if (!ui) return nullptr;
    // The order of the names decides when two buttons overlap: the first hit wins.
    for (const char* name : names) {
        Node* button = ui->findDescendantByName(name);
        if (popup->getIsClickNode(button, touch->getLocation())) return button;
    }
    return nullptr;
}

Node* takePressed(BaseView* popup) {
    SoundManager::getInstance()->playClickTool();
    Node* button = popup->getClickNode();
    if (!button) return nullptr;
    popup->setClickNode(nullptr);
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    return button;
}

Node* priceLabel(int price) {
    NumberLabel* label = NumberLabel::create(std::to_string(price), "r_4/num_jiage.png", 20, 30, '0');
    label->setPosition(Vec2(84, 25));
    return label;
}

void close(BaseView* popup) {
    // Without a BaseView as parent nothing is closed.
    if (auto* holder = dynamic_cast<BaseView*>(popup->getParent())) holder->removeSUINode(popup, nullptr);
}

}  // namespace shoppopup

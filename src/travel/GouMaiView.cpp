#include "travel/GouMaiView.h"

#include <utility>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/text/NumberLabel.h"
#include "state/LocalManager.h"
#include "state/UserManager.h"
#include "travel/GouMaiBuGouView.h"
#include "travel/ShopPopup.h"

using namespace engine;

namespace {
// On the card (520 x 420, the buttons at its foot): the question moves left and shrinks, the piece
// stands on the right, its price tag (the shelf's tag) under it.
constexpr float kQuestionX = 150, kQuestionY = 262, kQuestionScale = 0.72f;
constexpr float kPieceX = 380, kPieceY = 266, kPieceScale = 0.95f;
constexpr float kTagX = 380, kTagY = 168;
}  // namespace

void GouMaiView::onRun() { shoppopup::build(this, "r_csb/goumai.csb", "r_ui/ying/r_queren_1.png"); }

void GouMaiView::addWuPin(const std::string& picture) {
    Node* card = getUINode() ? getUINode()->getChildByName("bg") : nullptr;
    if (!card || picture.empty()) return;
    if (Node* question = card->getChildByName("biaoti")) {
        question->setPosition(Vec2(kQuestionX, kQuestionY));
        question->setScale(kQuestionScale);
    }
    Sprite* piece = Sprite::create(picture);
    piece->setName(kPieceName);
    piece->setPosition(Vec2(kPieceX, kPieceY));
    piece->setScale(kPieceScale);
    card->addChild(piece);
    Sprite* tag = Sprite::create(shoppopup::kPriceTagPicture);
    tag->setName(kPriceTagName);
    tag->setPosition(Vec2(kTagX, kTagY));
    tag->addChild(shoppopup::priceLabel(price));
    card->addChild(tag);
}

void GouMaiView::addJiaGe(int jiaGe, Node* target, std::function<void()> bought) {
    price = jiaGe;
    coinTarget = target;
    onBought = std::move(bought);
}

bool GouMaiView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(shoppopup::buttonUnder(this, touch, {"fanhui", "queding"}));
    return true;
}

void GouMaiView::onTouchEnded(Touch*, Event*) {
    Node* button = shoppopup::takePressed(this);
    if (!button) return;
    if (button->getName() == "queding") onBuy(button);
    shoppopup::close(this);
}

void GouMaiView::onBuy(Node* button) {
    UserManager* coins = UserManager::getInstance();
    if (coins->getJinBi() < price) {
        if (auto* holder = dynamic_cast<BaseView*>(getParent())) holder->addSUINode(GouMaiBuGouView::create());
        return;
    }
    // The coins paid and the item bought reach the settings file together or not at all.
    LocalManager::WriteGroup purchase;
    coins->xiaoFeiJinBi(price, coinTarget ? coinTarget : button);
    if (onBought) onBought();
}

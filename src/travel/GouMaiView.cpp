#include "travel/GouMaiView.h"

#include <utility>

#include "engine/input/Touch.h"
#include "state/LocalManager.h"
#include "state/UserManager.h"
#include "travel/GouMaiBuGouView.h"
#include "travel/ShopPopup.h"

using namespace engine;

void GouMaiView::onRun() { shoppopup::build(this, "r_csb/goumai.csb", "r_ui/ying/r_queren_1.png"); }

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

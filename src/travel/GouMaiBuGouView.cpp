#include "travel/GouMaiBuGouView.h"

#include "engine/input/Touch.h"
#include "state/SoundManager.h"
#include "travel/ShopPopup.h"
#include "views/EffectManager.h"

using namespace engine;

void GouMaiBuGouView::onRun() { shoppopup::build(this, "r_csb/goumaibugou.csb", "r_ui/ying/r_info_1.png"); }

bool GouMaiBuGouView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(shoppopup::buttonUnder(this, touch, {"queding"}));
    return true;
}

void GouMaiBuGouView::onTouchEnded(Touch*, Event*) {
    // Every touch of the popup clicks; only the buttons do something.
    SoundManager::getInstance()->playClickTool();
    Node* button = getClickNode();
    if (!button) return;
    setClickNode(nullptr);
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    if (auto* holder = dynamic_cast<BaseView*>(getParent())) holder->removeSUINode(this, nullptr);
}

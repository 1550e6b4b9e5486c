/*
 * Shows a notice that claims every touch and closes through one button, found at touch-down and
 * taken at touch-up, using the shared shoppopup helpers.
 */
#include "travel/GouMaiBuGouView.h"

#include "engine/input/Touch.h"
#include "travel/ShopPopup.h"

using namespace engine;

void GouMaiBuGouView::onRun() { shoppopup::build(this, "r_csb/goumaibugou.csb", "r_ui/ying/r_info_1.png"); }

bool GouMaiBuGouView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(shoppopup::buttonUnder(this, touch, {"queding"}));
    return true;
}

void GouMaiBuGouView::onTouchEnded(Touch*, Event*) {
    if (shoppopup::takePressed(this)) shoppopup::close(this);
}

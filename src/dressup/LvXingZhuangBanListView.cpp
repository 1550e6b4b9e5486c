/*
 * Makes the travel list's items and passes an empty listing to the parent, if that is an
 * LvXingZhuangBanView.
 */
#include "dressup/LvXingZhuangBanListView.h"

#include "dressup/LvXingZhuangBanListIconView.h"
#include "dressup/LvXingZhuangBanView.h"

ZhuangBanListIconView* LvXingZhuangBanListView::createItem() const { return LvXingZhuangBanListIconView::create(); }

void LvXingZhuangBanListView::onNothingListed() {
    if (auto* screen = dynamic_cast<LvXingZhuangBanView*>(getParent())) screen->addWeiGouMai();
}

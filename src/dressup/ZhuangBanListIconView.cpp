#include "dressup/ZhuangBanListIconView.h"

#include "dressup/ZhuangBanListView.h"
#include "dressup/ZhuangBanTables.h"

void ZhuangBanListIconView::onClick(const engine::Vec2&) {
    // The list holds the categories of its screen, the first or the travel one.
    auto* list = dynamic_cast<ZhuangBanListView*>(getListView());
    const DressCategory* category = list ? findDressCategory(list->screenTables(), getIconStyle()) : nullptr;
    auto* screen = list ? dynamic_cast<BaseView*>(list->getParent()) : nullptr;
    if (!category || !screen) return;
    const int number = getIconNum() == 0 ? category->clearNumber : getIconNum();
    (DataManager::getInstance()->*category->setNumber)(number);
    (SaveFaceManager::getInstance()->*category->dress)(screen, true);
}

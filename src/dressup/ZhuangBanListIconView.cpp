#include "dressup/ZhuangBanListIconView.h"

#include "dressup/ZhuangBanTables.h"

void ZhuangBanListIconView::onClick(const engine::Vec2&) {
    const DressCategory* category = findDressCategory(kZhuangBanCategories, getIconStyle());
    engine::Node* list = getListView();
    auto* screen = list ? dynamic_cast<BaseView*>(list->getParent()) : nullptr;
    if (!category || !screen) return;
    const int number = getIconNum() == 0 ? category->clearNumber : getIconNum();
    (DataManager::getInstance()->*category->setNumber)(number);
    (SaveFaceManager::getInstance()->*category->dress)(screen, true);
}

#include "makeup/HuaZhuangListIconView.h"

#include "makeup/HuaZhuangListView.h"
#include "makeup/HuaZhuangRules.h"
#include "makeup/HuaZhuangTables.h"

using namespace engine;

void HuaZhuangListIconView::onClick(const Vec2&) {
    // The list holds the kinds of its screen, the first or the travel one.
    auto* list = dynamic_cast<HuaZhuangListView*>(getListView());
    const MakeupListKind* row = list ? makeup::findListKind(list->tables(), getIconStyle()) : nullptr;
    auto* screen = dynamic_cast<BaseView*>(list ? list->getParent() : nullptr);
    if (row && screen) makeup::applyIcon(screen, *row, getIconNum());
}

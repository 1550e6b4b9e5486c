#include "makeup/HuaZhuangListIconView.h"

#include "makeup/HuaZhuangRules.h"
#include "makeup/HuaZhuangTables.h"

using namespace engine;

void HuaZhuangListIconView::onClick(const Vec2&) {
    const MakeupListKind* row = makeup::findListKind(huaZhuangTables(), getIconStyle());
    auto* screen = dynamic_cast<BaseView*>(getListView() ? getListView()->getParent() : nullptr);
    if (row && screen) makeup::applyIcon(screen, *row, getIconNum());
}

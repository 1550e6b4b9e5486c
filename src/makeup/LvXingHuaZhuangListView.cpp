/*
 * Gives the travel list its own icon class through createIcon.
 */
#include "makeup/LvXingHuaZhuangListView.h"

#include "makeup/LvXingHuaZhuangListIconView.h"

HuaZhuangListIconView* LvXingHuaZhuangListView::createIcon() const { return LvXingHuaZhuangListIconView::create(); }

/*
 * Swaps in the travel panel and list, which the inherited onRun creates through these two
 * overrides.
 */
#include "makeup/LvXingHuaZhuangView.h"

#include "makeup/LvXingHuaZhuangListView.h"
#include "makeup/LvXingHuaZhuangToolView.h"

HuaZhuangToolView* LvXingHuaZhuangView::createToolView() const { return LvXingHuaZhuangToolView::create(); }

HuaZhuangListView* LvXingHuaZhuangView::createListView() const { return LvXingHuaZhuangListView::create(); }

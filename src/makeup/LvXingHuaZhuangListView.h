// The travel makeup screen's item list: the first screen's list frame with the travel icons
// (under "r_5/huazhuang/ui/", lock keys "icon_huazhuang_lvxing_..."), kinds 1 to 9 only.
#pragma once

#include "makeup/HuaZhuangListView.h"

// The kinds of the travel list: those of the first list up to hair.
enum LVXING_HUAZHUANG_LIST {
    LVXING_HUAZHUANG_LIST_NONE = HUAZHUANG_LIST_NONE,
    LVXING_HUAZHUANG_LIST_YANJING = HUAZHUANG_LIST_YANJING,
    LVXING_HUAZHUANG_LIST_YANYING = HUAZHUANG_LIST_YANYING,
    LVXING_HUAZHUANG_LIST_YANXIAN = HUAZHUANG_LIST_YANXIAN,
    LVXING_HUAZHUANG_LIST_JIEMAO = HUAZHUANG_LIST_JIEMAO,
    LVXING_HUAZHUANG_LIST_MEIMAO = HUAZHUANG_LIST_MEIMAO,
    LVXING_HUAZHUANG_LIST_SAIHONG = HUAZHUANG_LIST_SAIHONG,
    LVXING_HUAZHUANG_LIST_KOUHONG = HUAZHUANG_LIST_KOUHONG,
    LVXING_HUAZHUANG_LIST_TOUFA = HUAZHUANG_LIST_TOUFA,
};

class LvXingHuaZhuangListView : public HuaZhuangListView {
public:
    static LvXingHuaZhuangListView* create() { return createView<LvXingHuaZhuangListView>(); }
    const char* getTypeName() const override { return "LvXingHuaZhuangListView"; }

    const HuaZhuangTables& tables() const override { return lvXingHuaZhuangTables(); }

protected:
    HuaZhuangListIconView* createIcon() const override;
};

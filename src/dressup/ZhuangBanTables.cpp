/*
 * Holds the dress-up screen's constant data and the two lookups that turn an item style or a
 * button name into a category row. The screen's entry walks the resets and then the dress order,
 * the panel searches by button, and the list and its items search by style. Member pointers in the
 * rows let the same calling code store and put on a garment of any category.
 */
#include "dressup/ZhuangBanTables.h"

namespace {
using D = DataManager;
using S = SaveFaceManager;

constexpr int kDressItems = 8;

constexpr DressCategory kCategories[] = {
    {ZHUANGBAN_SHANGYI, "shangyi", "r_2/huanzhuang/ui/r_shangyi_", "icon_zhuangban_shangyi", &D::setZhuangBanShangYi,
     &S::addZhuangBanShangYi, 1, kDressItems, false},
    {ZHUANGBAN_XIAYI, "xiayi", "r_2/huanzhuang/ui/r_xiayi_", "icon_zhuangban_xiayi", &D::setZhuangBanXiaYi,
     &S::addZhuangBanXiaYi, 1, kDressItems, false},
    {ZHUANGBAN_WEIJIN, "weijin", "r_2/huanzhuang/ui/r_weijin_", "icon_zhuangban_weijin", &D::setZhuangBanWeiJin,
     &S::addZhuangBanWeiJin, 0, kDressItems, false},
    {ZHUANGBAN_XIEZI, "xiezi", "r_2/huanzhuang/ui/r_xie_", "icon_zhuangban_xiezi", &D::setZhuangBanXieZi,
     &S::addZhuangBanXieZi, 1, kDressItems, false},
};

// Every visit starts from the default outfit; hair, earrings and hat stay as made up.
constexpr DressReset kResets[] = {
    {&D::setZhuangBanShangYi, 1}, {&D::setZhuangBanXiaYi, 1}, {&D::setZhuangBanXieZi, 1}, {&D::setZhuangBanWeiJin, 0}};

constexpr DressCall kDressOrder[] = {&S::addZhuangBanTouFa,  &S::addZhuangBanErHuan, &S::addZhuangBanMaoZi,
                                     &S::addZhuangBanShangYi, &S::addZhuangBanXiaYi, &S::addZhuangBanXieZi,
                                     &S::addZhuangBanWeiJin};

// The ranges only point at the arrays above. Those have static storage, so a row returned by a
// lookup stays valid for the whole run.
constexpr DressScreen kScreen = {"r_csb/2_2_bj.csb", "r_csb/2_2.csb", "r_csb/2_2_ui.csb", "r_csb/2_2_list.csb", -1.0f,
                                 &S::addSaveFace, dressRange(kResets), dressRange(kDressOrder),
                                 dressRange(kCategories)};
}  // namespace

const DressScreen& zhuangBanScreen() { return kScreen; }

// The first match wins, so a style may appear once per screen. Here 4 finds the "weijin" row and 1
// gives null.
const DressCategory* findDressCategory(const DressScreen& screen, int style) {
    for (const DressCategory& row : screen.categories)
        if (row.style == style) return &row;
    return nullptr;
}

const DressCategory* findDressCategoryByButton(const DressScreen& screen, const std::string& button) {
    for (const DressCategory& row : screen.categories)
        if (button == row.button) return &row;
    return nullptr;
}

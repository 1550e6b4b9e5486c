// The garment categories of a dress-up screen, as data: which button opens which list, the list's
// pictures and lock key, the run-state field an item sets and the composer operation that puts it
// on. The dress-up screen has one table; its travel twin gives its own table of the same rows.
#pragma once

#include <cstddef>
#include <string>

#include "painting/SaveFaceManager.h"
#include "state/DataManager.h"

class BaseView;

// The categories of the dress-up screen's list; also the icon style of its items.
enum ZHUANGBAN_LIST {
    ZHUANGBAN_SHANGYI = 2,  // tops
    ZHUANGBAN_XIAYI = 3,    // skirts and trousers
    ZHUANGBAN_WEIJIN = 4,   // scarves
    ZHUANGBAN_XIEZI = 5,    // shoes
};

struct DressCategory {
    int style;                                          // the list's category value
    const char* button;                                 // the category button's node name
    const char* picture;                                // item n shows picture + n + ".png"
    const char* lockKey;                                // icon name of the items' rewarded-video lock
    void (DataManager::*setNumber)(int);                // the run-state field an item sets
    void (SaveFaceManager::*dress)(BaseView*, bool);    // dresses the girl from that field
    // What the "clear" item sets: 1 brings back the default garment (she is never without a top,
    // a bottom or shoes), 0 takes the garment off.
    int clearNumber;
};

// Items 1..kDressItems of every category, after the "clear" item.
constexpr int kDressItems = 8;

constexpr DressCategory kZhuangBanCategories[] = {
    {ZHUANGBAN_SHANGYI, "shangyi", "r_2/huanzhuang/ui/r_shangyi_", "icon_zhuangban_shangyi",
     &DataManager::setZhuangBanShangYi, &SaveFaceManager::addZhuangBanShangYi, 1},
    {ZHUANGBAN_XIAYI, "xiayi", "r_2/huanzhuang/ui/r_xiayi_", "icon_zhuangban_xiayi", &DataManager::setZhuangBanXiaYi,
     &SaveFaceManager::addZhuangBanXiaYi, 1},
    {ZHUANGBAN_WEIJIN, "weijin", "r_2/huanzhuang/ui/r_weijin_", "icon_zhuangban_weijin",
     &DataManager::setZhuangBanWeiJin, &SaveFaceManager::addZhuangBanWeiJin, 0},
    {ZHUANGBAN_XIEZI, "xiezi", "r_2/huanzhuang/ui/r_xie_", "icon_zhuangban_xiezi", &DataManager::setZhuangBanXieZi,
     &SaveFaceManager::addZhuangBanXieZi, 1},
};

// The row of `style` / of the button named `button` in a table, or null.
template <std::size_t N>
const DressCategory* findDressCategory(const DressCategory (&table)[N], int style) {
    for (const DressCategory& row : table)
        if (row.style == style) return &row;
    return nullptr;
}
template <std::size_t N>
const DressCategory* findDressCategoryByButton(const DressCategory (&table)[N], const std::string& button) {
    for (const DressCategory& row : table)
        if (button == row.button) return &row;
    return nullptr;
}

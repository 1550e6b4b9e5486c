// The tables of a dress-up screen, as data: its scene files, which way its category panel steps
// when the list opens, what every entry resets and puts on the girl, and its categories (which
// button opens which list, the list's pictures and lock key, the run-state field an item sets and
// the composer operation that puts it on). The dress-up screen has zhuangBanScreen(); its travel
// twin gives its own, lvXingZhuangBanScreen(), and the screen, panel and list classes work on
// either through their virtual screenTables().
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

using DressSetter = void (DataManager::*)(int);
using DressCall = void (SaveFaceManager::*)(BaseView*, bool);

struct DressCategory {
    int style;                                          // the list's category value
    const char* button;                                 // the category button's node name; also the
                                                        // shop's name of the category
    const char* picture;                                // item n shows picture + n + ".png"
    const char* lockKey;                                // icon name of the items' rewarded-video lock, or null
    DressSetter setNumber;                              // the run-state field an item sets
    DressCall dress;                                    // dresses the girl from that field
    // What the "clear" item sets: 1 brings back the default garment (she is never without a top,
    // a bottom or shoes), 0 takes the garment off.
    int clearNumber;
    int items;                                          // items 1..items after the clear item
    bool boughtOnly;                                    // only the items bought in the shop are listed
};

// A field every entry into the screen resets.
struct DressReset {
    DressSetter set;
    int value;
};

// A constant array seen as a range.
template <typename T>
struct DressRange {
    const T* rows = nullptr;
    std::size_t count = 0;
    const T* begin() const { return rows; }
    const T* end() const { return rows + count; }
};

template <typename T, std::size_t N>
constexpr DressRange<T> dressRange(const T (&rows)[N]) {
    return DressRange<T>{rows, N};
}

struct DressScreen {
    const char* background;                             // centred, covering the window
    const char* ui;                                     // the girl and the screen's buttons, fitted
    const char* panel;                                  // the category buttons at the right edge
    const char* list;                                   // the list's frame at the right edge
    float asideDirection;                               // the panel steps 170 units this way (−1 left, +1 right)
    void (SaveFaceManager::*face)(BaseView*);           // the captured face the girl wears
    DressRange<DressReset> resets;                      // stored at every entry, in this order
    DressRange<DressCall> dressOrder;                   // then put on her, without sparkles, in this order
    DressRange<DressCategory> categories;
};

const DressScreen& zhuangBanScreen();
const DressScreen& lvXingZhuangBanScreen();

// The row of `style` / of the button named `button`, or null.
const DressCategory* findDressCategory(const DressScreen& screen, int style);
const DressCategory* findDressCategoryByButton(const DressScreen& screen, const std::string& button);

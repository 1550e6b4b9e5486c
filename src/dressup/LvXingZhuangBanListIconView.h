// An item of the travel dress-up list: a bought garment or accessory, a hair style, or the
// category's clear item (number 0). A tap stores the number in the travel outfit and puts it on the
// girl with sparkles; the clear item brings back dress, top, bottom, shoes or hair 1 and takes
// everything else off (0).
#pragma once

#include "dressup/ZhuangBanListIconView.h"

class LvXingZhuangBanListIconView : public ZhuangBanListIconView {
public:
    static LvXingZhuangBanListIconView* create() { return createView<LvXingZhuangBanListIconView>(); }
    const char* getTypeName() const override { return "LvXingZhuangBanListIconView"; }
};

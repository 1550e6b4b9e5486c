// An item of the dress-up screen's list: a garment of one category, or its "clear" item (number
// 0). A tap stores the number in the run state and dresses the girl with sparkles; the clear item
// brings back the default top, bottom or shoes (number 1) and takes the scarf off (0).
#pragma once

#include "views/ListIconView.h"

class ZhuangBanListIconView : public ListIconView {
public:
    static ZhuangBanListIconView* create() { return createView<ZhuangBanListIconView>(); }
    const char* getTypeName() const override { return "ZhuangBanListIconView"; }

    void onClick(const engine::Vec2& point) override;
};

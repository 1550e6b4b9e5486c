// The travel dress-up screen's list ("r_csb/4_2_list.csb"): the clear item and the items of one
// category that were bought in the shop, in order; hair styles are always all listed and carry the
// lock key "icon_huazhuang_lvxing_toufa". A category with nothing bought slides in empty while the
// screen's not-bought notice floats up.
#pragma once

#include "dressup/ZhuangBanListView.h"

// The categories of the travel list; also the icon style of its items.
enum LVXING_ZHUANGBAN_LIST {
    LVXING_YANJING = 2,     // glasses
    LVXING_ERHUAN = 3,      // earrings
    LVXING_XIANGLIAN = 4,   // necklaces
    LVXING_SHOUZHUO = 5,    // bracelets
    LVXING_LIANYIQUN = 6,   // dresses
    LVXING_SHANGYI = 7,     // tops
    LVXING_XIAYI = 8,       // skirts and trousers
    LVXING_WAITAO = 9,      // coats
    LVXING_XIEZI = 10,      // shoes
    LVXING_TOUFA = 11,      // hair
    LVXING_TOUSHI = 12,     // head ornaments
};

class LvXingZhuangBanListView : public ZhuangBanListView {
public:
    static LvXingZhuangBanListView* create() { return createView<LvXingZhuangBanListView>(); }
    const char* getTypeName() const override { return "LvXingZhuangBanListView"; }

    const DressScreen& screenTables() const override { return lvXingZhuangBanScreen(); }

protected:
    ZhuangBanListIconView* createItem() const override;
    // The screen's not-bought notice.
    void onNothingListed() override;
};

// The dress-up screen's item list at the right edge ("r_csb/2_2_list.csb"): the "clear" item and
// the eight garments of one category, one above the other.
//
// The clear item has no lock and no mark; the garments stand on the glowing pad "list_yes_2.png"
// when chosen. A touch outside the list closes it (and still reaches the screen), and the
// category panel steps back to its place. The screen is the list's parent.
#pragma once

#include "views/ListView.h"

class ZhuangBanListView : public ListView {
public:
    static ZhuangBanListView* create() { return createView<ZhuangBanListView>(); }
    const char* getTypeName() const override { return "ZhuangBanListView"; }

    void onRun() override;
    // Fills the list with a category (a ZHUANGBAN_LIST value) and slides it in; a value that is
    // not a category leaves the list empty.
    void addList(int category);
    void onCloseList() override;
};

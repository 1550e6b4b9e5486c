// The dress-up screen's item list at the right edge ("r_csb/2_2_list.csb"): the "clear" item and
// the eight garments of one category, one above the other.
//
// The clear item has no lock and no mark; the garments stand on the glowing pad "list_yes_2.png"
// when chosen. A touch outside the list closes it (and still reaches the screen), and the
// category panel steps back to its place. The screen is the list's parent.
#pragma once

#include "dressup/ZhuangBanTables.h"
#include "views/ListView.h"

class ZhuangBanListIconView;

class ZhuangBanListView : public ListView {
public:
    static ZhuangBanListView* create() { return createView<ZhuangBanListView>(); }
    const char* getTypeName() const override { return "ZhuangBanListView"; }

    void onRun() override;
    // Fills the list with a category (a ZHUANGBAN_LIST value) and slides it in; a value that is
    // not a category leaves the list empty.
    void addList(int category);
    void onCloseList() override;

    // The list's frame and its categories; the travel twin gives its own.
    virtual const DressScreen& screenTables() const { return zhuangBanScreen(); }

protected:
    // A new item of this list's class (the twin makes its own).
    virtual ZhuangBanListIconView* createItem() const;
    // Nothing to list in a category (only its clear item): the list slides in empty.
    virtual void onNothingListed() {}
};

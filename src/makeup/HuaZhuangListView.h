// The makeup screen's item list at the right edge: the icons of one kind at a time, from the
// clear icon ("clear.png") down. The tool panel asks for a kind; the list rebuilds itself with
// that kind's icons and slides in, and asking for the kind it already shows changes nothing. Kind 1
// hides it. Icons 2, 4, 6, ... of each kind carry the kind's rewarded-video lock key.
//
// A tap on an icon (HuaZhuangListIconView) picks the colour of a painted kind for the next stroke,
// or puts an item on the girl at once; a clear icon empties its face part, or takes the item off.
#pragma once

#include "makeup/HuaZhuangTables.h"
#include "views/ListView.h"

class HuaZhuangListIconView;

class HuaZhuangListView : public ListView {
public:
    static HuaZhuangListView* create() { return createView<HuaZhuangListView>(); }
    const char* getTypeName() const override { return "HuaZhuangListView"; }

    // Loads the list's frame ("r_csb/2_1_list.csb", at the right edge, fitted to the window).
    void onRun() override;
    // Shows the icons of `kind` (HUAZHUANG_LIST) and slides in; kind 1 or an unknown kind hides
    // the list. The kind shown now does nothing.
    void addList(int kind);
    int getCurrentKind() const { return _kind; }

    // The list's frame and its kinds; the travel twin gives its own.
    virtual const HuaZhuangTables& tables() const { return huaZhuangTables(); }

protected:
    // A new icon of this list's class (the twin makes its own).
    virtual HuaZhuangListIconView* createIcon() const;

private:
    int _kind = HUAZHUANG_LIST_NONE;
};

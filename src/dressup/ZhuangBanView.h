// The dress-up screen: the girl from the makeup screen (face, hair, earrings, hat) in the wardrobe
// room, the category panel at the right edge and the list of the chosen category.
//
// Every entry starts from the default outfit (top 1, bottom 1, shoes 1, no scarf). A tap on a
// category button slides the panel 170 units aside and the list in; a tap outside the list closes
// it and brings the panel back. The bar's next button is this screen's: the first press flies the
// panel out, hides the list and the next button and grows the speech bubble "duihua" (its text
// "info" in the current language); a tap on the grown bubble shrinks it and starts the
// celebration, the camera button "paizhao" and the next button again; the second press of the next
// button opens the map. The camera button takes a photo without itself in it.
//
// Scene files: "r_csb/2_2_bj.csb" (the room) and "r_csb/2_2.csb" (the girl "nv", "duihua" with
// "info", "paizhao"). The panel and the list are children of the screen; the fields point at them
// without owning them.
#pragma once

#include "dressup/ZhuangBanTables.h"
#include "views/BaseView.h"

class ZhuangBanToolView;
class ZhuangBanListView;

class ZhuangBanView : public BaseView {
public:
    static ZhuangBanView* create() { return createView<ZhuangBanView>(); }
    const char* getTypeName() const override { return "ZhuangBanView"; }

    // Room, girl, panel, hidden list, hidden bubble and camera; the outfit reset and put on her.
    void onRun() override;
    // Claims a touch on the grown bubble, else on the camera button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The next button on this screen: the bubble the first time, the map the second.
    void addNext();
    // Fills the list with a category (a ZHUANGBAN_LIST value) and slides it in.
    void addList(int category);
    // The celebration, the next button back, the camera button popping in with its sparkle.
    void addXiangJi();

    bool getNextPressed() const { return _nextPressed; }
    ZhuangBanToolView* getToolView() const { return _toolView; }
    ZhuangBanListView* getListView() const { return _listView; }

    // The screen's files, entry outfit and categories; the travel twin gives its own.
    virtual const DressScreen& screenTables() const { return zhuangBanScreen(); }

protected:
    // The background, the foreground, the category panel and the hidden list, from screenTables().
    void addRoom();
    // The captured face, the entry outfit stored and put on her without sparkles.
    void addEntryOutfit();
    // The panel and the list of this screen (the twin makes its own classes).
    virtual ZhuangBanToolView* createToolView() const;
    virtual ZhuangBanListView* createListView() const;

private:
    void onBubbleTapped(engine::Node* bubble);
    void onPhoto(engine::Node* camera);

    bool _nextPressed = false;
    ZhuangBanToolView* _toolView = nullptr;
    ZhuangBanListView* _listView = nullptr;
};

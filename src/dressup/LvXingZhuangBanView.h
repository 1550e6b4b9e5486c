// The travel dress-up screen: the girl with the travel makeup screen's face and hair in the holiday
// room, dressed for the destination from what was bought in the shop. It runs the dress-up screen's
// panel and list on its own tables (lvXingZhuangBanScreen()): eleven categories, each listing only
// its bought items (hair always), and a notice that floats up when a category has nothing bought,
// after which the shop bag stays marked until the player touches the screen again.
// Every entry resets the travel outfit except the hair.
//
// The pulsing shop button "shangdian" near the lower-left corner of the window opens the shop in
// its quick-shopping form; the bar's next button goes on to the travel stop. There is no bubble,
// celebration or camera on this screen.
#pragma once

#include "dressup/ZhuangBanView.h"

class LvXingZhuangBanView : public ZhuangBanView {
public:
    static LvXingZhuangBanView* create() { return createView<LvXingZhuangBanView>(); }
    const char* getTypeName() const override { return "LvXingZhuangBanView"; }

    // Room, girl, panel and hidden list; the travel outfit reset and put on her; the shop button
    // placed and pulsing.
    void onRun() override;
    // Claims only a touch on the shop button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The shop button squashes, the quick-shopping flag is set and the shop opens.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The not-bought notice ("r_csb/5_meigoumai.csb"): fades out while it rises 300 units in 1.5 s,
    // then is removed. Its text is the scene file's in language 1, English in every other. The
    // empty-list state comes with it.
    void addWeiGouMai();
    // The empty-list state, which outlasts the notice: until the next touch anywhere (which it
    // does not take), the shop bag pulses big (to 1.3 times, 0.6 s a beat) in a glowing ring.
    void addEmptyListState();
    void removeEmptyListState();

    const DressScreen& screenTables() const override { return lvXingZhuangBanScreen(); }

    // The shop button's place: this far right of and above the window's lower-left corner, in
    // the UI node's units.
    static constexpr float kShopX = 65.5f;
    static constexpr float kShopY = 121.0f;

protected:
    ZhuangBanToolView* createToolView() const override;
    ZhuangBanListView* createListView() const override;
};

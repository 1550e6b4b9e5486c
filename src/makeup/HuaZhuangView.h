// The makeup screen, the first styling stage: the girl's close-up in front of the lit mirror, a
// dialogue bubble that gives the task, the paged tool panel that flies in from below once the
// bubble is tapped, and the item list that slides in at the right when a tool asks for it.
//
// Ten kinds are styled: eye shadow, eyeliner, lashes, brows, blush and lipstick are painted with
// their tools in the colour chosen in the list; lenses, hair, earrings and a hat are put on from the
// list at once. Nothing checks that the makeup is finished: the next button shows as soon as the
// tools arrive, and leaving the screen captures the face for the later screens.
//
// The bubble's opacity is its state: 254 while it grows or shrinks, 255 when it can be tapped.
// Every entry puts hair 1 on and takes earrings and the hat off; the colours stay chosen.
#pragma once

#include "makeup/HuaZhuangTables.h"
#include "views/BaseView.h"

class HuaZhuangListView;
class HuaZhuangToolView;

class HuaZhuangView : public BaseView {
public:
    static HuaZhuangView* create() { return createView<HuaZhuangView>(); }
    const char* getTypeName() const override { return "HuaZhuangView"; }

    // Builds the room, the girl, the hidden panel and list; the bubble grows in after 1.5 s.
    void onRun() override;
    // Claims only a touch on the fully grown bubble.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The bubble shrinks away, the panel flies in and scrolls to its first page, next shows.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Shows the bubble with the task: it grows in 0.3 s, then it can be tapped.
    void addDuiHua();
    // Shows the list of a kind (1 hides it).
    void addList(int kind);

    // Children of the view, valid while it lives.
    HuaZhuangListView* getListView() const { return _listView; }
    HuaZhuangToolView* getToolView() const { return _toolView; }

    // The screen's files, entry items and kinds; the travel twin gives its own.
    virtual const HuaZhuangTables& tables() const { return huaZhuangTables(); }

protected:
    // The panel and the list of this screen (the twin makes its own classes).
    virtual HuaZhuangToolView* createToolView() const;
    virtual HuaZhuangListView* createListView() const;

private:
    HuaZhuangListView* _listView = nullptr;
    HuaZhuangToolView* _toolView = nullptr;
};

// The makeup screen's tool panel: six pages of tools standing on the vanity table.
//
// A tap on a tool opens the item list of its kind (HuaZhuangTables.h). Pulling a paint tool up out
// of the strip opens its list too and lifts a copy of it (a brow pencil, a lash wand, the eyeliner,
// the eye-shadow brush with its colour, the blush brush, the lipstick with its colour) that paints
// its kind of makeup onto the girl's face under its tip while the finger moves, with a swish; on
// release the copy flies back. Lenses, hair, earrings and the hat are only tapped. Turning the
// page closes the list. When the panel leaves the stage (the screen is replaced, after the face was
// captured) every canvas is emptied, so the next visit starts unpainted.
//
// Its parent is always the makeup screen, whose list it drives and whose face it paints.
#pragma once

#include "makeup/HuaZhuangTables.h"
#include "views/MoveToolView.h"

class HuaZhuangView;

class HuaZhuangToolView : public MoveToolView {
public:
    static HuaZhuangToolView* create() { return createView<HuaZhuangToolView>(); }
    const char* getTypeName() const override { return "HuaZhuangToolView"; }

    // Empties the six canvases, then leaves the stage.
    void onExit() override;
    // Loads the panel ("r_csb/2_1_ui.csb", pinned to the bottom, as wide as the window), six pages.
    void onRun() override;
    bool onToolDropBegan(engine::Touch* touch) override;
    void onToolDropMoved(engine::Touch* touch) override;
    void onToolDropEnded(engine::Touch* touch) override;
    void onToolClick(engine::Touch* touch) override;
    // A new page: the list closes.
    void decodePage() override;

    // The panel's file and its tap, pick-up, paint and canvas tables; the travel twin gives its own.
    virtual const HuaZhuangTables& tables() const { return huaZhuangTables(); }

private:
    HuaZhuangView* screen() const;
    void openList(int kind) const;
};

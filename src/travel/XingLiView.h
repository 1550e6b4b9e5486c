// Luggage packing: a traveller walks into her bedroom and talks, a letter arrives, a packing
// checklist is read, and then the player unzips a suitcase by tracing its zipper, packs two layers
// of items into its 3 x 3 grid, closes the lid and zips it shut. The last step celebrates and shows
// the global next button.
//
// The screen is a step machine (StepView, steps XINGLI_START .. XINGLI_END). Its elements are found
// by name in "r_csb/1.csb":
//   "ren" (traveller; "xiangzi" and "qingdan" in her hands), "duihua" (speech bubble, text "info"),
//   "xinfeng" (envelope), "xingli" (packing area: the shelf "wupin" and the suitcase "xiangzi" with
//   "kai", "guan", "lalian", "liantou", "geceng", the layers "wupin1" / "wupin2" and the interior
//   "xiangzi", the drop target), "jindu" (the zipper dots, traced in child order), "gege" (nine
//   cell highlights tagged column + 3 * row - 3).
//
// The grid: columns 1..3 from the left, rows 1..3 from the top; a cell's index in cellFlags is
// column + 3 * row - 4. Each shelf item's tag (1..8) gives its shape (XingLiPacking); one item of
// each tag covers exactly the 18 cells of the two layers, and no placement is accepted after which
// the items left could no longer fill them: the case never reaches a dead end.
#pragma once

#include <vector>

#include "travel/StepView.h"
#include "travel/XingLiPacking.h"

// One item placed into the current layer: its sprite (a child of "wupin1" or "wupin2", not owned)
// and the cells it covers, each {column, row}.
struct XIANGZI_TYPE {
    engine::Node* node = nullptr;
    std::vector<std::vector<int>> cells;
};

class XingLiView : public StepView {
public:
    static XingLiView* create() { return createView<XingLiView>(); }
    const char* getTypeName() const override { return "XingLiView"; }

    // Loads the bedroom and the UI, hides what comes later, and walks the traveller in after 1.5 s.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The entry actions of the current step.
    void decodeStep() override;

    // ---- the grid -----------------------------------------------------------------------------
    // The cells {column, row} the current drop node would cover from the anchor cell, or an empty
    // list when it sticks out of the grid, overlaps a filled cell, has no shape (tag above 8) or
    // would leave a packing that the rest of the shelf can no longer finish (XingLiPacking).
    std::vector<std::vector<int>> decodeZhuang(int column, int row) const;
    // The tags of the items still on the shelf (not packed), without `except`.
    std::vector<int> getShelfTags(const engine::Node* except) const;
    // The current layer's cells as the packing rules see them, and how many empty layers follow it.
    XingLiPacking::Grid getGrid() const;
    int getFreshLayers() const { return getStep() == XINGLI_PACK1 ? 1 : 0; }
    // Places a copy of the drop node into the current layer when it fits; true when placed.
    bool addZhuang(int column, int row);
    // Shows the highlights of the cells the drop node would cover (none when it does not fit).
    void addZhuangFlag(int column, int row);
    // Frees the cells of a placed sprite and forgets its record.
    void removeZhuang(engine::Node* node);
    // The grid cell {column, row} under the top-left corner of the drag copy when the finger is at
    // `worldPoint`; points outside the case clamp to the border cells.
    std::vector<int> getAnchorCell(const engine::Vec2& worldPoint) const;

    const std::vector<bool>& getCellFlags() const { return _cellFlags; }
    const std::vector<XIANGZI_TYPE>& getPlacedItems() const { return _placedItems; }

    // ---- elements (null when the scene file lacks them) -----------------------------------------
    // A node of the UI by path of names ("xingli/xiangzi/kai").
    engine::Node* findUINode(const char* path) const;

protected:
    // One method per step that has entry actions.
    void onWalkIn();
    void onTalk(const char* textId);
    void onLetter();
    void onLetterOpen();
    void onChange1();
    void onListHint();
    void onListOpen();
    void onChange2();
    void onZipTrace(bool mirrored);
    void onZipAnimation(const char* file, float x, GAME_STEP next);
    void onOpen();
    void onPack();
    void onDivider();
    void onCloseHint();
    void onClose();
    void onEnd();

    // Touch parts: the zipper trace and the drag of an item.
    bool claimTouch(engine::Touch* touch);
    void traceZipper(const engine::Vec2& worldPoint);
    // The waiting cues of the trace (a hand along the next dots) and of the packing (a hand from
    // an item to where it fits), each after a pause without a touch on the screen.
    void addZipCue();
    void addPackCue();
    void onClickEnded();
    void onDragEnded(engine::Touch* touch);
    bool isShelfItem(const engine::Node* node) const;
    bool isInsideCase(const engine::Vec2& worldPoint) const;
    void hideCellHighlights();
    // Runs `then` after `seconds` on the screen (cancelled with the screen).
    void after(double seconds, std::function<void()> then);

private:
    std::vector<bool> _cellFlags;
    std::vector<XIANGZI_TYPE> _placedItems;
    bool _touching = false;  // a touch this screen claimed is down
};

// A tool panel: the strip of tools, products or category buttons a screen shows along one edge.
//
// The panel's UI node (loaded by the subclass in onRun()) has a child "tool" whose children are
// groups; the children of each group are the tool items. An item may have a shadow sibling
// "yingzi" with the same tag. Items named "noclick" or "yingzi" are never hit. A box is a pair of
// items "<base>_kai" (open picture) and "<base>_guan" (closed picture); see onDecodeHeZiState.
//
// For every touch the panel decides between a tap, a drag and nothing, and hands taps and drags
// to four overridable operations:
//   - press on an item: it becomes the click node. With TOOL_DROP_TOUCH (the default once on the
//     stage) onToolDropBegan is asked at once; with TOOL_DROP_MOVE it is asked only once the
//     finger has pulled the item 60 design units (times the small screen scale) out of the strip:
//     up, or to the left for a vertical panel. When onToolDropBegan returns true the drag has
//     begun: the click node is cleared and later moves and the release go to onToolDropMoved and
//     onToolDropEnded.
//   - release with the click node still set, within 50 window units of the press on both axes:
//     "click_btn.mp3" and onToolClick (a locked item offers its rewarded video instead). Farther
//     away it was a swipe: nothing (a paged panel turns its page, see MoveToolView).
//   - a press on no item is not claimed and reaches whatever lies below.
// Locked items (RewardVideoManager, keyed by node name and tag) get their badge on entering the
// stage, never start a drag and never reach onToolClick.
//
// A subclass loads its UI node in onRun(), overrides the tap and drag operations, and usually
// answers a tap with one of the tap responses below (onToolClickJump, onToolClickShake). The
// panel flies in and out with addComeAction / addExitAction; with `lockTouches` it ignores
// touches while it flies.
//
//   class MyToolView : public ToolView {
//       void onRun() override { ui = ReaderManager::getNodeFromStudio(...); setUINode(ui); addChild(ui); }
//       bool onToolDropBegan(Touch* t) override { setDropNode(getClickNode()); onDropBegin(t, "", false, 0, 1.2f, false); return true; }
//       void onToolDropMoved(Touch* t) override { onDropMove(t); }
//       void onToolDropEnded(Touch* t) override { onDropEnd(t); }
//       void onToolClick(Touch*) override { onToolClickShake(); }
//   };
//
// Pointers to items never own them: the scene graph does.
#pragma once

#include <string>
#include <vector>

#include "views/DropView.h"

// Where an item started: recorded for every item when the panel enters the stage.
struct TOOLPOSITION {
    std::string name;        // group name followed directly by item name
    int tag = 0;
    engine::Vec2 position;   // in its group
    float rotation = 0;      // degrees
};

enum TOOL_DROP_TYPE {
    TOOL_DROP_TOUCH = 1,  // pressing an item asks onToolDropBegan at once
    TOOL_DROP_MOVE = 2,   // pressing only selects; pulling the item out of the strip asks
};

// The direction of the panel's flight, 400 design units (scaled to the window) off one edge.
enum TOOL_COME_ROTAION {
    TOOL_COME_RIGHT = 1,  // addComeAction: from x = 400 × window width / 680
    TOOL_EXIT_RIGHT = 2,  // addExitAction: to (400 × window width / 680, 0)
    TOOL_EXIT_DOWN = 3,   // addExitAction: to (0, −400 × window height / 1210)
    TOOL_COME_DOWN = 4,   // addComeAction: from y = −400 × window height / 1210
};

class ToolView : public DropView {
public:
    static ToolView* create() { return createView<ToolView>(); }
    const char* getTypeName() const override { return "ToolView"; }

    // Registers the listener, switches to TOOL_DROP_TOUCH, records every item's start and adds
    // the lock badges.
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- overridable operations, in slot order after DropView's --------------------------------
    // Whether a drag of the click node begins now; false keeps the press a possible tap.
    virtual bool onToolDropBegan(engine::Touch* touch);
    // Moves and the release of a running drag (the click node is null then).
    virtual void onToolDropMoved(engine::Touch* touch);
    virtual void onToolDropEnded(engine::Touch* touch);
    // A tap on the click node.
    virtual void onToolClick(engine::Touch* touch);
    // Closing a box by name; the base panel never calls it.
    virtual void onCloseHeZi(std::string name);
    virtual TOOL_DROP_TYPE getDropType() const { return _dropType; }
    virtual void setDropType(TOOL_DROP_TYPE type) { _dropType = type; }
    // A vertical panel stands along a side edge: an item is pulled out to the left.
    virtual bool getIsVertical() const { return _isVertical; }
    virtual void setIsVertical(bool vertical) { _isVertical = vertical; }

    // ---- flight -------------------------------------------------------------------------------
    // Flies in to (0, 0) with ease-back-out in 0.5 s (TOOL_COME_RIGHT or TOOL_COME_DOWN). With
    // `lockTouches` the panel ignores touches until it has arrived. Other directions only lock.
    void addComeAction(int direction, bool lockTouches);
    // Flies out with ease-back-in in 0.5 s (TOOL_EXIT_RIGHT or TOOL_EXIT_DOWN). With
    // `lockTouches` touches stay off and the panel is hidden at the end, until the next locked
    // addComeAction has finished.
    void addExitAction(int direction, bool lockTouches);

    // ---- items --------------------------------------------------------------------------------
    // The UI node's child "tool" (the groups), or null before the UI node is set.
    engine::Node* getToolNode() const;
    // Every item shown again where and as it started (actions stopped), all boxes closed.
    void initTool();
    // Opens or closes the boxes after a tap on `node`: a tap on a closed box shows its open
    // picture; a tap on anything else (an open box, another item, null) closes every box. Shadows
    // follow their items. Remembers the base name of the box opened last (getOpenHeZiName).
    void onDecodeHeZiState(engine::Node* node);
    const std::string& getOpenHeZiName() const { return _openHeZiName; }
    const std::vector<TOOLPOSITION>& getToolPositions() const { return _toolPositions; }
    // Window location where the current touch began.
    const engine::Vec2& getTouchBeganPoint() const { return _touchBeganPoint; }

    // ---- tap responses (each does nothing when its node is null) -------------------------------
    // The click node jumps once (50 units, 0.5 s); its shadow hides meanwhile.
    void onToolClickJump();
    // The click node wobbles for ever between −15° and 15° (0.5 s each way).
    void onToolClickShake();
    // The click node rises 30 units in 0.2 s; its shadow hides.
    void onToolClickMove();
    // The click node is tinted grey (100, 100, 100); its shadow hides.
    void onToolClickGray();
    // The drop node wobbles for ever (−20° / 20°) and rises 30 units in 0.2 s; its shadow hides.
    void onToolClickDropMove();
    // The drop node stops and goes back where it started, its shadows shown if it is visible;
    // without a drop node every item is reset (initTool).
    void onToolClickDropMoveEnd();
    // The first item named `name` jumps in place for ever; its shadow goes transparent. With
    // `reset`, initTool() first.
    void onForeverJumpTool(const std::string& name, bool reset);
    // The children of `node` pop in one after another from 200 units to the right (0.1 s, then
    // 0.2 s apart, 0.5 s each); the panel ignores touches until 0.6 + 0.2 × count seconds.
    void addTanChuBtn(engine::Node* node);

protected:
    // Whether the rewarded-video manager keeps this item locked.
    static bool isLocked(engine::Node* item);
    // The start of `item` (a child of `group`): among the records with the item's key (group
    // name + item name, tag), the one of the same rank as the item among its same-key siblings.
    const TOOLPOSITION* findToolPosition(const engine::Node* group, const engine::Node* item) const;
    void restoreToolPosition(engine::Node* group, engine::Node* item) const;

    engine::Vec2 _touchBeganPoint;
    std::vector<TOOLPOSITION> _toolPositions;
    std::string _openHeZiName;
    TOOL_DROP_TYPE _dropType = TOOL_DROP_MOVE;
    bool _isVertical = false;
};

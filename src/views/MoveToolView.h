// A tool panel with horizontal pages the player swipes through, and page dots underneath.
//
// The UI node's "tool" holds the pages "tool1", "tool2", ... in page order, one design width
// (680 units) apart: page k at x = (k − 1) × 680. The strip shows page k when "tool" is at
// x = (1 − k) × 680. A child "bg" of the UI node is the panel's background: a swipe may start on it.
//
// Touches: a press on a tool selects it (TOOL_DROP_MOVE once on the stage) and the strip follows
// the finger sideways; pulling the tool out of the strip starts its drag (the strip snaps back to
// its page). A release farther than a seventh of the window width to the left or right turns one
// page, never more; a tap within 50 units is a tap (see ToolView). Whenever the page shown
// changes, the next initPage calls decodePage() once, where a subclass rebuilds what depends on
// the page.
//
// The subclass sets the number of pages (setMaxPage) in onRun() and opens the panel with
// initPage(false): the strip starts on the last page and scrolls back to the first, 0.4 s a page.
#pragma once

#include "views/ToolView.h"

class MoveToolView : public ToolView {
public:
    static MoveToolView* create() { return createView<MoveToolView>(); }
    const char* getTypeName() const override { return "MoveToolView"; }

    // ToolView's entry, then TOOL_DROP_MOVE.
    void onEnter() override;
    // A tool, or else the background "bg" (a swipe), claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The strip follows the finger while a tool or "bg" is held; snaps back when a drag begins.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Turns at most one page, then shows the current page.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- overridable operations, in slot order after ToolView's --------------------------------
    // The page shown changed: rebuild what depends on it. The base does nothing.
    virtual void decodePage();
    // Number of pages, set by the subclass in onRun().
    virtual int getMaxPage() const { return _maxPage; }
    virtual void setMaxPage(int pages) { _maxPage = pages; }
    // The page shown, 1 .. max page.
    virtual int getCurrentPage() const { return _currentPage; }
    virtual void setCurrentPage(int page) { _currentPage = page; }
    // The page decodePage() last ran for.
    virtual int getLastPage() const { return _lastPage; }
    virtual void setLastPage(int page) { _lastPage = page; }

    // ---- pages --------------------------------------------------------------------------------
    // Moves the strip to the current page (0.2 s with `animate`; without, from the last page over
    // 0.4 s a page), redraws the dots ("common/page_c.png" for the current page,
    // "common/page_n.png" for the others, centred on the design width) and calls decodePage()
    // when the page differs from the last one decoded.
    void initPage(bool animate);
    // The holder of the dot sprites (a child of the UI node), null before the first initPage.
    engine::Node* getPageDots() const { return _pageDots; }

protected:
    engine::Node* _pageDots = nullptr;
    int _maxPage = 0;
    int _currentPage = 1;
    int _lastPage = 1;
};

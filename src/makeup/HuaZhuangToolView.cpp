/*
 * Connects the tool panel's touch events to the shared makeup steps, passing this panel's tables()
 * to each. Requests for an item list go up through the parent screen, which forwards them to its
 * list, so the panel holds no pointer to the list.
 */
#include "makeup/HuaZhuangToolView.h"

#include "makeup/HuaZhuangRules.h"
#include "makeup/HuaZhuangView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kPages = 6;
}  // namespace

void HuaZhuangToolView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(tables().files.panel, ALIGN_CENTER_BOTTOM, SCALE_FULL_X, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
    setMaxPage(kPages);
    initPage(false);
}

HuaZhuangView* HuaZhuangToolView::screen() const { return dynamic_cast<HuaZhuangView*>(getParent()); }

void HuaZhuangToolView::openList(int kind) const {
    if (HuaZhuangView* view = screen()) view->addList(kind);
}

void HuaZhuangToolView::onToolClick(Touch*) {
    makeup::clickTool(*this, tables(), [this](int kind) { openList(kind); });
}

bool HuaZhuangToolView::onToolDropBegan(Touch* touch) {
    return makeup::pickUpTool(*this, touch, tables(), [this](int kind) { openList(kind); });
}

void HuaZhuangToolView::onToolDropMoved(Touch* touch) {
    makeup::paintWithTool(*this, screen(), touch, tables());
}

void HuaZhuangToolView::onToolDropEnded(Touch* touch) { makeup::dropTool(*this, touch); }

// Sending kind 1 also replaces the kind the list remembers; without that, tapping the same kind's
// tool after a page turn would count as already shown and open nothing.
void HuaZhuangToolView::decodePage() { openList(HUAZHUANG_LIST_NONE); }

void HuaZhuangToolView::onExit() {
    makeup::resetCanvases(tables());
    MoveToolView::onExit();
}

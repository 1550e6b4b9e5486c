/*
 * Loads the list's frame and fills it with the items of one category from the screen's tables.
 * addList builds the items, clear item first, hands them to addIconView and slides the list in;
 * closing it sends the parent screen's panel back. A subclass changes the outcome through
 * screenTables, createItem and onNothingListed.
 */
#include "dressup/ZhuangBanListView.h"

#include <string>
#include <vector>

#include "dressup/ZhuangBanListIconView.h"
#include "dressup/ZhuangBanTables.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#include "travel/GouMaiManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kMarkPad = 2;  // "list_yes_2.png" under the chosen garment
}

void ZhuangBanListView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(screenTables().list, ALIGN_RIGHT_CENTER, SCALE_SMALL, kDesignWidth,
                                                kDesignHeight);
    setUINode(ui);
    addChild(ui);
}

void ZhuangBanListView::addList(int category) {
    std::vector<ListIconView*> items;
    auto add = [&](ZhuangBanListIconView* item) {
        if (!item) return;
        item->retain();  // handed over to the list by addIconView
        items.push_back(item);
    };
    ZhuangBanListIconView* clear = createItem();
    if (clear) {
        clear->setIconNum(0);
        clear->setIconStyle(category);
        clear->setListView(this);
        clear->addFile("clear.png", 1.0f);
    }
    add(clear);
    // An unknown category has no row, so only the clear item remains and the list ends up in the
    // empty case below.
    if (const DressCategory* row = findDressCategory(screenTables(), category)) {
        // Numbers are not closed up over skipped items: with only 2 and 5 bought, the list holds
        // clear, 2 and 5, and each keeps its own picture and stored number.
        for (int n = 1; n <= row->items; ++n) {
            // The shop's name of a category is its button's.
            if (row->boughtOnly && !GouMaiManager::getInstance()->getGouMai(row->button, n).bought) continue;
            ZhuangBanListIconView* item = createItem();
            if (!item) continue;
            // The lock key comes first: addFile asks whether the item is locked.
            if (row->lockKey) item->setIconName(row->lockKey);
            item->setIconNum(n);
            item->setIconStyle(category);
            item->setListView(this);
            item->setIsClickFlag(kMarkPad);
            item->addFile(row->picture + std::to_string(n) + ".png", 1.0f);
            add(item);
        }
    }
    // A clear item alone offers nothing to take off.
    if (items.size() < 2) {
        // Balances the retain in `add`, since these items are no longer handed to addIconView.
        for (ListIconView* item : items) item->release();
        items.clear();
        onNothingListed();
    }
    addIconView(items, LIST_VERTICAL);
    setListVisible(true);
    playEndSlideStart();
    setIsClickClose(true);
}

void ZhuangBanListView::onCloseList() {
    auto* screen = dynamic_cast<ZhuangBanView*>(getParent());
    if (screen && screen->getToolView()) screen->getToolView()->moveBack();
}

ZhuangBanListIconView* ZhuangBanListView::createItem() const { return ZhuangBanListIconView::create(); }

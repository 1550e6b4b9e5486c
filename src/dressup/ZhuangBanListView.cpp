#include "dressup/ZhuangBanListView.h"

#include <string>
#include <vector>

#include "dressup/ZhuangBanListIconView.h"
#include "dressup/ZhuangBanTables.h"
#include "dressup/ZhuangBanToolView.h"
#include "dressup/ZhuangBanView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kMarkPad = 2;  // "list_yes_2.png" under the chosen garment
}

void ZhuangBanListView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("r_csb/2_2_list.csb", ALIGN_RIGHT_CENTER, SCALE_SMALL, 680, 1210);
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
    ZhuangBanListIconView* clear = ZhuangBanListIconView::create();
    if (clear) {
        clear->setIconNum(0);
        clear->setIconStyle(category);
        clear->setListView(this);
        clear->addFile("clear.png", 1.0f);
    }
    add(clear);
    if (const DressCategory* row = findDressCategory(kZhuangBanCategories, category)) {
        for (int n = 1; n <= kDressItems; ++n) {
            ZhuangBanListIconView* item = ZhuangBanListIconView::create();
            if (!item) continue;
            item->setIconName(row->lockKey);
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
        for (ListIconView* item : items) item->release();
        items.clear();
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

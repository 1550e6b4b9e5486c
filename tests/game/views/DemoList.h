// A demo item list for the tests, the headless demo and the benchmark, from "demo/list.csb": a
// mint panel along the right edge with a scroll thumb, holding round pictures "demo/list_N.png".
#pragma once

#include <string>
#include <vector>

#include "views/ListView.h"
#include "views/ReaderManager.h"

// An item that tells its list when it is applied.
class DemoListIconView : public ListIconView {
public:
    static DemoListIconView* create() { return createView<DemoListIconView>(); }
    const char* getTypeName() const override { return "DemoListIconView"; }
    void onClick(const engine::Vec2& point) override;
};

class DemoListView : public ListView {
public:
    static DemoListView* create() { return createView<DemoListView>(); }
    const char* getTypeName() const override { return "DemoListView"; }

    std::vector<int> clicked;  // icon numbers applied, in order
    int closes = 0;

    void onRun() override {
        engine::Node* ui = ReaderManager::getNodeFromStudio("demo/list.csb", ALIGN_CENTER, SCALE_SMALL, 680, 1210);
        setUINode(ui);
        addChild(ui);
    }
    void onCloseList() override { ++closes; }

    // `count` items numbered from 1 with the given mark style and lock key, built as a screen's
    // list builds them, then shown and scrolled from the end to the start.
    void addList(int count, int markStyle, const std::string& iconName = "icon_demo") {
        std::vector<ListIconView*> items;
        for (int i = 1; i <= count; ++i) {
            DemoListIconView* item = DemoListIconView::create();
            item->setIconNum(i);
            item->setIconStyle(1);
            item->setListView(this);
            item->setIconName(iconName);
            item->setIsClickFlag(markStyle);
            item->addFile("demo/list_" + std::to_string((i - 1) % 6 + 1) + ".png", 1.0f);
            item->setName("item_" + std::to_string(i));
            item->retain();
            items.push_back(item);
        }
        addIconView(items, LIST_VERTICAL);
        setListVisible(true);
        playEndSlideStart();
    }
};

inline void DemoListIconView::onClick(const engine::Vec2&) {
    if (auto* list = dynamic_cast<DemoListView*>(getListView())) list->clicked.push_back(getIconNum());
}

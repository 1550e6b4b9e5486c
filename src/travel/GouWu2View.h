// The shop: the category strip on the right (GouWu2ToolView), the display "kuang" with one group
// per category (named like the category; its items tagged with their numbers, each with a price
// tag holding a price label), and the button "zhuangban" back to the travel dress-up screen,
// offered only when the shop was opened as a shortcut from there.
//
// At every opening some unbought items sell out for this visit (GouMaiManager::addGouMaiSoldOut).
// A tap on an item that can be bought opens the confirmation popup on the UI layer; a purchase
// takes the item's price tag away.
#pragma once

#include <string>

#include "views/BaseView.h"

class GouWu2View : public BaseView {
public:
    static GouWu2View* create() { return createView<GouWu2View>(); }
    const char* getTypeName() const override { return "GouWu2View"; }

    // The files, the sold-out draw, the price tags and sold-out labels, the pulsing (hidden) way
    // back, and the category strip. The display stays hidden until the first category.
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Price tags: a bought item's tag is hidden and the owned mark shows in its place; every other
    // tag shows the item's price.
    void addLock();
    // Sold-out labels: for every item sold out at this visit the price gives way to the label.
    void addZhuangTai();
    // Shows the group of `category` and hides the others; the first time, the display (and, in
    // the shortcut form, the way back) slides in from the left in 0.5 s.
    void addWuPin(const std::string& category);

    // Name of the sold-out label put on a tag holder.
    static constexpr const char* kSoldOutLabel = "shouqing";
    // Name of the owned mark put on a bought item (beside its first child, the tag holder).
    static constexpr const char* kOwnedMark = "yiyou";

private:
    engine::Node* display() const;
    engine::Node* backButton() const;
    // Opens the confirmation popup for `item` when it can be bought; nothing otherwise.
    void onItem(engine::Node* item);
    // Shows (making it on first use) or hides the owned mark of `item`, at its tag holder's place.
    static void showOwnedMark(engine::Node* item, const engine::Node* holder, bool owned);
    // Slides `node` in from x = -680 (design units) to where it stands, in 0.5 s.
    static void slideIn(engine::Node* node);
};

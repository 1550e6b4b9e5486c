// The purchase confirmation: back ("fanhui") or buy ("queding"). Buying with enough coins spends
// the price (three coins fly from the counter to the coin target) and runs the purchase callback;
// with too few it opens the not-enough-coins popup instead and nothing changes. Either button
// closes the popup.
#pragma once

#include <functional>

#include "views/SUIView.h"

class GouMaiView : public SUIView {
public:
    static GouMaiView* create() { return createView<GouMaiView>(); }
    const char* getTypeName() const override { return "GouMaiView"; }

    void onRun() override;
    // Claims every touch (the popup is modal); a button under it becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The price in coins, where the spent coins fly (null: to the buy button) and what a purchase
    // does (may be empty). The target must outlive the popup; the shop's item does.
    void addJiaGe(int price, engine::Node* coinTarget, std::function<void()> onBought);

    int getPrice() const { return price; }

private:
    void onBuy(engine::Node* button);

    int price = 0;
    std::function<void()> onBought;
    engine::Node* coinTarget = nullptr;
};

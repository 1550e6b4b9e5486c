// The purchase confirmation: back ("fanhui") or buy ("queding"). Buying with enough coins spends
// the price (three coins fly from the counter to the coin target) and runs the purchase callback;
// with too few it opens the not-enough-coins popup instead and nothing changes. Either button
// closes the popup. The shop also shows on the card what is being bought and what it costs.
#pragma once

#include <functional>
#include <string>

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
    // The piece being bought on the card: its shelf picture (`picture`, a resource name) beside the
    // question, with a price tag of the price given to addJiaGe under it. Call after addJiaGe.
    void addWuPin(const std::string& picture);

    // Names of the piece and its price tag on the card.
    static constexpr const char* kPieceName = "wupin";
    static constexpr const char* kPriceTagName = "jiage";

    int getPrice() const { return price; }

private:
    void onBuy(engine::Node* button);

    int price = 0;
    std::function<void()> onBought;
    engine::Node* coinTarget = nullptr;
};

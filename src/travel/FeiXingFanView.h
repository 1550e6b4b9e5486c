// The meal trolley of the flight's meal service: three tabs (drinks, snacks, food) show one tray of
// five items each. An item dragged over a passenger whose wish bubble shows the same kind and number
// fulfils that wish at once, while the finger still moves; every item returns to its plate, so it
// can be served again and again.
#pragma once

#include <string>

#include "travel/FeiXingTrayView.h"

class FeiXingFanView : public FeiXingTrayView {
public:
    static FeiXingFanView* create() { return createView<FeiXingFanView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_fan.csb";
    const char* getTypeName() const override { return "FeiXingFanView"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;

    // Hides the three trays and shows the one named `name` ("yinliao", "lingshi" or "shiwu").
    void addFan(const std::string& name);
};

// The headphone game: turn the volume dial with two taps (to 150° and to 270°), then a marker runs
// to and fro along a meter; tap anywhere while it is in the green window (x 110..209) to win. A
// miss plays the warning sound and the marker runs on.
#pragma once

#include "travel/FeiXingXiuXiBaseView.h"

class FeiXingXiuXiErJiView : public FeiXingXiuXiBaseView {
public:
    static FeiXingXiuXiErJiView* create() { return createView<FeiXingXiuXiErJiView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_erji.csb";
    const char* getTypeName() const override { return "FeiXingXiuXiErJiView"; }
    const char* getItemName() const override { return "erji"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Shows the meter and starts its marker.
    void addJinDu();

    // The marker's window, in the meter's own coordinates.
    static constexpr float kWindowLeft = 110, kWindowRight = 209;

protected:
    const char* getSceneFile() const override { return kSceneFile; }
    void onPrepare() override;
};

// The blanket game: tap the folded blanket to open it halfway, tap again to spread it over the
// sleeping passenger.
#pragma once

#include "travel/FeiXingXiuXiBaseView.h"

class FeiXingXiuXiTanZiView : public FeiXingXiuXiBaseView {
public:
    static FeiXingXiuXiTanZiView* create() { return createView<FeiXingXiuXiTanZiView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_maotan.csb";
    const char* getTypeName() const override { return "FeiXingXiuXiTanZiView"; }
    const char* getItemName() const override { return "maotan"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    const char* getSceneFile() const override { return kSceneFile; }
    void onPrepare() override;
};

// The neck-pillow game: tap the pump; three strokes blow the flat pillow up, with a puff of smoke.
#pragma once

#include "travel/FeiXingXiuXiBaseView.h"

class FeiXingXiuXiUZhenView : public FeiXingXiuXiBaseView {
public:
    static FeiXingXiuXiUZhenView* create() { return createView<FeiXingXiuXiUZhenView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_uzhen.csb";
    const char* getTypeName() const override { return "FeiXingXiuXiUZhenView"; }
    const char* getItemName() const override { return "uzhen"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The three pump strokes and the pillow filling up; ends the game.
    void addDaQi();

protected:
    const char* getSceneFile() const override { return kSceneFile; }
    void onPrepare() override;
};

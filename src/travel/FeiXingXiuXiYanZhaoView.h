// The eye-mask game: drag the cotton balls into the empty cover one by one; the mask fills up
// (opacity +63 a ball) and the game is won when no ball is left.
#pragma once

#include "travel/FeiXingXiuXiBaseView.h"

class FeiXingXiuXiYanZhaoView : public FeiXingXiuXiBaseView {
public:
    static FeiXingXiuXiYanZhaoView* create() { return createView<FeiXingXiuXiYanZhaoView>(); }
    static constexpr const char* kSceneFile = "r_csb/3_yanzhao.csb";
    const char* getTypeName() const override { return "FeiXingXiuXiYanZhaoView"; }
    const char* getItemName() const override { return "yanzhao"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    const char* getSceneFile() const override { return kSceneFile; }
    void onPrepare() override;
};

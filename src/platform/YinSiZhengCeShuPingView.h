// The privacy-policy button of the home screen, at the bottom centre: one picture per language
// (children of "yinsizhengce" tagged with their code), of which only the current language's shows.
// A tap that starts and ends on it plays "doudou.mp3" and has the platform show the policy.
#pragma once

#include "views/BaseView.h"

class YinSiZhengCeShuPingView : public BaseView {
public:
    static YinSiZhengCeShuPingView* create() { return createView<YinSiZhengCeShuPingView>(); }
    const char* getTypeName() const override { return "YinSiZhengCeShuPingView"; }
    void onRun() override;
    // Shows only the picture tagged with the current language.
    void addAction();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

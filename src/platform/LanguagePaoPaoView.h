// The language bubble of the home screen, bottom right: one bubble picture per language (children
// of "paopao" tagged with their code), of which only the current language's shows. A tap that
// starts and ends on it plays "doudou.mp3" and opens the language chooser on the UI layer.
#pragma once

#include "views/BaseView.h"

class LanguagePaoPaoView : public BaseView {
public:
    static LanguagePaoPaoView* create() { return createView<LanguagePaoPaoView>(); }
    const char* getTypeName() const override { return "LanguagePaoPaoView"; }
    void onRun() override;
    // Shows only the bubble tagged with the current language.
    void addAction();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
};

// The language chooser: a card with one button per language (named "language", tagged with the
// code it selects; tag 0 asks the device) and a close button. Choosing a language makes it
// current, loads and stores it, returns to the home screen (which rebuilds every picture in the new
// language) and updates the button bar's more-games picture at once. Every touch is claimed. The
// current language's button wears a glowing rim with a tick ("language_mark").
#pragma once

#include "views/SUIView.h"

class LanguageView : public SUIView {
public:
    static LanguageView* create() { return createView<LanguageView>(); }
    const char* getTypeName() const override { return "LanguageView"; }
    void onRun() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    void addCurrentMark();
    void chooseLanguage(int code);
};

// The more-games button of the home screen (bottom right, animated, a sparkle running round its
// edge). A touch that begins on it starts the platform's more-games action when it ends, wherever
// it ends; no sound. Chinese and English have their own pictures; other languages show the scene
// file's wordless one.
#pragma once

#include <string>

#include "views/BaseView.h"

class MoreGamesView : public BaseView {
public:
    static MoreGamesView* create() { return createView<MoreGamesView>(); }
    const char* getTypeName() const override { return "MoreGamesView"; }
    void onRun() override;
    // The sparkle "moregames/anniu_gen.plist" circling the button, one side per second.
    void addAction();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The button sprite "moregames" of the UI node, or null.
    engine::Node* getButton() const;
    // Gives the button the picture of language 1 or 2, and every other language the scene file's
    // (so a change from English to Thai does not leave the English label behind).
    void applyLanguagePicture();

private:
    std::string _scenePicture;  // the button's picture as the scene file gives it
};

// The more-games button of the global button bar. It keeps the scene file's own position (the bar
// moves the whole view with its settings column) and follows a language change at once.
#pragma once

#include "platform/MoreGamesView.h"

class MoreGamesBtnView : public MoreGamesView {
public:
    static MoreGamesBtnView* create() { return createView<MoreGamesBtnView>(); }
    const char* getTypeName() const override { return "MoreGamesBtnView"; }
    void onRun() override;
    // The picture of the current language (Chinese and English only).
    void changeLanguage();
};

// The shop screen. Opened from the map it starts with the shopkeeper's two lines (GouWu1View) and
// then opens the shop (GouWu2View); opened as a shortcut from the travel dress-up screen (the run
// state's IsKuaiJieGouWu) it opens the shop at once, with a way back to that screen.
#pragma once

#include "views/BaseView.h"

class GouWuView : public BaseView {
public:
    static GouWuView* create() { return createView<GouWuView>(); }
    const char* getTypeName() const override { return "GouWuView"; }

    // The shortcut opens the shop; otherwise the intro plays and the next button waits for it.
    void onRun() override;
    // Leaving the screen ends the shortcut.
    void onExit() override;

    // Adds the shopkeeper's intro.
    void addGouWu1();
    // Adds the shop at once.
    void addGouWu2Init();
    // The black curtain; at 1 s, behind it, the intro goes, the shop comes and the next button shows.
    void addGouWu2();
};

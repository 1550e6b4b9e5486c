// Builds the one scene that lives for the whole run and stacks the game's layers in it, bottom
// to top: the main layer (current screen), the button layer, the UI layer (popups), the coin
// counter "zhuui_view", the effect layer, the banner background "banner_bg", and the background
// particles above everything.
#pragma once

class GameMain {
public:
    void onRun();

private:
    void addBanner();
    void addBackgroundParticles();
    void registerTelemetryState();
};

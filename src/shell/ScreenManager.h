// Switches the one screen view of the main layer, behind the loading curtain, and fits the
// 680 x 1210 portrait design into the window with the scale functions.
//
// A switch with loading, times from its start:
//   0.0 s  the current screen changes at once; the curtain (LoadingView) starts fading in;
//   0.6 s  the old screen, popups, effects' sounds and guide hints are cleared;
//   1.0 s  the engine purges cached data no node uses any more;
//   1.3 s  loadingCallBack(): music, button bar, interstitial, the new view, rating check; the
//          curtain then warms the new screen's pictures offscreen over its next frames;
//   1.5 s  the curtain dissolves in 8 x 8 tiles, gone at 3.0 s; touches are blocked until then.
// A second switch during a running one removes the curtain, and with it every pending step.
#pragma once

namespace engine {
class Node;
}

enum CURRENTSCENE {
    SCENE_NONE = 0,
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_DITU = 3,
    SCENE_XINGLI = 4,
    SCENE_HUAZHUANG = 5,
    SCENE_ZHUANGBAN = 6,
    SCENE_FEIXING = 7,
    SCENE_GOUWU = 8,
    SCENE_LVXINGHUAZHUANG = 9,
    SCENE_LVXINGZHUANGBAN = 10,
    SCENE_LVXING = 11,
};

class ScreenManager {
public:
    static ScreenManager* getInstance();

    // ---- switching ------------------------------------------------------------------------------
    void changeScene(CURRENTSCENE scene, bool withLoading);
    // The second half of a switch: creates the new view (see the header comment).
    void loadingCallBack();
    CURRENTSCENE getCurrentScene() const { return _currentScene; }

    // ---- scale functions (window size read at each call; w, h a design size) -------------------
    // The larger of window width / w and window height / h: the content covers the window.
    static float getScreenBigScale(float w, float h);
    // The smaller of the two: the content fits inside the window.
    static float getScreenSmallScale(float w, float h);
    static float getScreenFullScaleX(float w);
    static float getScreenFullScaleY(float h);
    // The node's scale on screen: its own times every ancestor's.
    static float getScreenNodeScaleX(const engine::Node* node);
    static float getScreenNodeScaleY(const engine::Node* node);
    // True when every ancestor is visible (the node's own flag is not looked at).
    static bool getScreenNodeVisible(const engine::Node* node);

private:
    ScreenManager() = default;
    void createCurrentView();
    CURRENTSCENE _currentScene = SCENE_NONE;
};

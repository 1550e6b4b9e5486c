// The game's single door to the Android side: adverts, banner, rating, more games, privacy page,
// exit prompt and the device language, each one static method of the platform helper class.
//
// A method the platform does not have makes its call do nothing. The bridge also owns the banner
// state: a banner shows only once the game has asked for it AND the platform has reported it
// loaded, in either order; while it shows, the main and UI layers move up by its height.
//
// The native callbacks (advert loaded, closed, failed) arrive through PlatformCallbacks and run on
// the frame loop's thread; installCallbacks() connects them to the operations below.
#pragma once

#include <optional>
#include <string>

class SDKManager {
public:
    static SDKManager* getInstance();
    virtual ~SDKManager() = default;

    // ---- banner state (plain accessors) --------------------------------------------------------
    virtual bool getBannerVisible() const { return _bannerVisible; }
    virtual void setBannerVisible(bool visible) { _bannerVisible = visible; }
    virtual bool getBannerSuccess() const { return _bannerSuccess; }
    virtual void setBannerSuccess(bool loaded) { _bannerSuccess = loaded; }

    // ---- banner -----------------------------------------------------------------------------
    void showBanner();
    void hideBanner();
    // Applies the banner state to the scene: shows "banner_bg" and lifts the layers when due.
    void changeBanner();
    // The platform's banner height plus 15, or 15 without an answer. Asks every time.
    int getBannerHeight();

    // ---- adverts and pages --------------------------------------------------------------------
    void showCBInterstial();
    void showAmobInterstial();
    void showRewardVideo();
    void showOpen();
    void showOpenBack();
    void showExit();
    void showCommon();
    void onCommon();
    void onMore();
    void onYinSiZhengCe();
    // Asks the device language and hands a positive answer to the language manager.
    void getLanguage();
    bool isRewardVideoLoader();

    // ---- callbacks ----------------------------------------------------------------------------
    void onRewardVideoSuccess();
    void onRewardVideoClose(bool completed);
    void onBannerSuccess();
    void onOpenSuccess();
    void onOpenFail();
    void onOpenEnd();
    // Connects the native callbacks to the operations above (the game does this at start-up).
    static void installCallbacks();

    // ---- the platform call, shared with the photo manager ----------------------------------------
    // Calls a "()V" method; false when it does not exist.
    static bool callVoid(const char* method);
    // Calls a "()Ljava/lang/String;" method; nullopt when it does not exist.
    static std::optional<std::string> callString(const char* method);
    // The standard text-to-integer reading: optional sign, leading digits, 0 when none; saturates
    // instead of overflowing on absurdly long answers.
    static int parseInteger(const std::string& text);

protected:
    SDKManager() = default;

private:
    bool _bannerVisible = false;
    bool _bannerSuccess = false;
    // Lifts the main and UI layers by `height` pixels and fits them into the window above it.
    void fitAboveBanner(float height);

    std::string _refusedBannerAnswer;  // the last out-of-range answer, logged once
};

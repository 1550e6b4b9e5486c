// The platform helper of the desktop window: answers like a device, so the desktop build can be
// played end to end.
//
// Always present: "getBannerHeight" ("50"), "getLanguage" (the code of the system locale),
// "getSDPictures" (a new file in the user's pictures folder), "savePrintScreen" and
// "sendEmailPrintScreen" (log where the photo is), "showCommon", "onMore", "onYinSiZhengCe",
// "onCommon" (log a line) and "showExit" (logs and asks the host to close the window).
// With simulated adverts, the advert methods exist too and report back through
// PlatformCallbacks::deliver after delays counted in frames (see onFrame()). A rewarded video is
// ready from the start; it plays kVideoSeconds (the host shows it with a countdown) and reports
// itself watched to the end, unless the player closes it early (closeVideo), which reports an
// early close. The next video is ready kVideoReloadSeconds after one closes: a locked item tapped
// before then finds no video.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformHelper.h"

class DesktopPlatformHelper : public PlatformHelper {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kVideoSeconds = 5;
    static constexpr int kVideoReloadSeconds = 8;

    explicit DesktopPlatformHelper(bool simulatedAds, std::string picturesDir);

    // Called by the host once per frame; delivers the simulated advert callbacks that are due.
    void onFrame();
    // ---- the simulated rewarded video ------------------------------------------------------------
    bool isVideoPlaying() const { return _videoFramesLeft > 0; }
    // Whole seconds left of the playing video, rounded up (0 when none plays).
    int videoSecondsLeft() const { return (_videoFramesLeft + kFramesPerSecond - 1) / kFramesPerSecond; }
    // 0 at the start of the playing video, 1 at its end.
    float videoProgress() const;
    // The player closes the playing video before its end ("onRewardVideoClose").
    void closeVideo();

    // ---- the simulated banner ---------------------------------------------------------------------
    // Whether the game has asked for the banner ("showBanner") and not removed it since.
    bool isBannerShowing() const { return _bannerShowing; }
    // The banner's height in pixels, as "getBannerHeight" answers.
    static constexpr int kBannerHeight = 50;

    // What the host does on "showExit" (close the window).
    void setExitHandler(std::function<void()> handler) { _onExit = std::move(handler); }

    // The language code for a locale name such as "fr_FR.UTF-8" (2, English, when unknown).
    static int languageForLocale(const std::string& locale);
    // The locale from LC_ALL, LC_MESSAGES or LANG.
    static std::string systemLocale();

    // ---- PlatformHelper -----------------------------------------------------------------------
    bool hasMethod(const std::string& name, const std::string& signature) override;
    std::optional<std::string> callStatic(const std::string& name, const std::string& signature) override;

private:
    struct Pending {
        long long dueFrame;
        std::string callback;
    };
    void after(double seconds, const std::string& callback);
    std::string newPicturePath() const;

    bool _ads;
    std::string _picturesDir;
    std::string _lastPicture;
    void endVideo(const char* callback);

    long long _frame = 0;
    int _videoFramesLeft = 0;
    bool _bannerShowing = false;
    std::vector<Pending> _pending;
    std::function<void()> _onExit;
};

// The platform helper of the desktop window: answers like a device, so the desktop build can be
// played end to end.
//
// Always present: "getBannerHeight" ("50"), "getLanguage" (the code of the system locale),
// "getSDPictures" (a new file in the user's pictures folder), "savePrintScreen" (tells the host
// whether the photo is there, so the window can say where it went), "showCommon" (logs a line),
// the doors out of the game "onYinSiZhengCe" (the privacy policy), "onMore" (more games),
// "onCommon" (rating) and "sendEmailPrintScreen" (mail the photo), each handed to the host's door
// handler, and "showExit" (hands the host the game's wish to close).
// With simulated adverts, the advert methods exist too and report back through
// PlatformCallbacks::deliver after delays counted in frames (see onFrame()). A rewarded video is
// ready from the start; it plays kVideoSeconds (the host shows it with a countdown) and reports
// itself watched to the end, unless the player closes it early (closeVideo), which reports an
// early close. The next video is ready kVideoReloadSeconds after one closes: a locked item tapped
// before then finds no video.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/DoorOpener.h"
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

    // What the host does on "showExit" (ask, then close the window).
    void setExitHandler(std::function<void()> handler) { _onExit = std::move(handler); }
    // What the host does with a door out of the game; `photo` is the last photo's path.
    void setDoorHandler(std::function<void(Door door, const std::string& photo)> handler) {
        _onDoor = std::move(handler);
    }
    // Told after each photo request whether the photo was saved, and the name of its folder.
    void setPhotoHandler(std::function<void(bool saved, const std::string& folder)> handler) {
        _onPhoto = std::move(handler);
    }
    // Sees every callback this helper reports back, as it is delivered (a recording writes it down).
    void setCallbackObserver(std::function<void(const std::string&)> observer) { _observer = std::move(observer); }
    // The methods that exist and what a replay must answer to play the same ("" for void methods);
    // a photo's path is "marivellonza-replay-photo.png", which keeps a replay out of the pictures folder.
    std::map<std::string, std::string> methodsForReplay();
    bool simulatedAds() const { return _ads; }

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
    void deliver(const std::string& callback);
    std::string newPicturePath() const;
    void door(Door door);
    void photoResult(bool saved);

    bool _ads;
    std::string _picturesDir;
    std::string _lastPicture;
    void endVideo(const char* callback);

    long long _frame = 0;
    int _videoFramesLeft = 0;
    bool _bannerShowing = false;
    std::vector<Pending> _pending;
    std::function<void()> _onExit;
    std::function<void(Door, const std::string&)> _onDoor;
    std::function<void(bool, const std::string&)> _onPhoto;
    std::function<void(const std::string&)> _observer;
};

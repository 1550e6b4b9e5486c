/*
 * Answers the game's named platform calls on a desktop and plays out simulated adverts by counting
 * frames, not clock time. callStatic checks the name against the two tables, then answers at once,
 * passes the request to a handler the host has set, or starts something that reports back later.
 * Later reports wait in _pending until onFrame reaches their frame and sends them through deliver.
 * A handler that is not set is skipped, so the host has to set its handlers before the calls they
 * serve.
 */
#include "host/DesktopPlatformHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "host/HostPaths.h"
#include "platform/PlatformCallbacks.h"

namespace {

// callStatic refuses a name found in neither table, so a new call needs an entry here or below as
// well as its branch there.
const char* const kAlwaysPresent[] = {
    "getBannerHeight", "getLanguage", "getSDPictures", "savePrintScreen", "sendEmailPrintScreen",
    "showCommon", "showExit", "onMore", "onYinSiZhengCe", "onCommon",
};

const char* const kAdvertMethods[] = {
    "showBanner", "hideBanner", "showChartBoostInterstitial", "showAdmobInterstitial",
    "showRewardVideo", "showOpen", "showOpenBack",
};

// ISO 639 language of the locale -> the game's language code.
struct LanguageCode {
    const char* iso;
    int code;
};
// Indonesian appears twice because "in" is the older form of the code "id".
const LanguageCode kLanguages[] = {
    {"zh", 1}, {"en", 2}, {"ar", 3}, {"pt", 4}, {"es", 5}, {"vi", 6}, {"id", 7},
    {"in", 7}, {"ru", 8}, {"fr", 9}, {"ko", 10}, {"ja", 11}, {"th", 12}, {"de", 13},
};

// Comparing with a std::string compares the text; two const char pointers would compare addresses.
template <std::size_t N>
bool contains(const char* const (&list)[N], const std::string& name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

DesktopPlatformHelper::DesktopPlatformHelper(bool simulatedAds, std::string picturesDir)
    : _ads(simulatedAds), _picturesDir(std::move(picturesDir)) {
    // Nothing is delivered during construction. The first entry is due at frame 0 and goes out on
    // the first onFrame, which has already raised _frame to 1; the second is due at frame 60.
    if (_ads) {
        after(0, "onRewardVideoSuccess");  // a video is ready from the start
        after(1, "onOpenFail");            // the app-open advert never loads
    }
}

void DesktopPlatformHelper::after(double seconds, const std::string& callback) {
    _pending.push_back({_frame + std::llround(seconds * kFramesPerSecond), callback});
}

// The guard gives 0 when no video plays, where the formula would give 1. With 150 of the 300
// frames left the result is 0.5.
float DesktopPlatformHelper::videoProgress() const {
    if (!isVideoPlaying()) return 0;
    return 1.0f - static_cast<float>(_videoFramesLeft) / static_cast<float>(kVideoSeconds * kFramesPerSecond);
}

// The counter is cleared first, so isVideoPlaying() is already false when the observer hears of
// the close. It serves both the early close and the full run.
void DesktopPlatformHelper::endVideo(const char* callback) {
    _videoFramesLeft = 0;
    deliver(callback);
    engine::Log::writef("platform", "%s; the next video is ready in %d s", callback, kVideoReloadSeconds);
    after(kVideoReloadSeconds, "onRewardVideoSuccess");
}

void DesktopPlatformHelper::closeVideo() {
    if (isVideoPlaying()) endVideo("onRewardVideoClose");
}

void DesktopPlatformHelper::onFrame() {
    ++_frame;
    if (isVideoPlaying() && --_videoFramesLeft == 0) endVideo("onRewardVideoCloseComplete");
    // Delivered in the order they were scheduled; delivery only queues them for the next frame.
    std::vector<Pending> due;
    // Entries still waiting move to the front and due ones to the back, both keeping their order.
    // The due ones are copied out and erased before delivery, so a callback that schedules another
    // cannot disturb the loop.
    auto split = std::stable_partition(_pending.begin(), _pending.end(),
                                       [this](const Pending& p) { return p.dueFrame > _frame; });
    due.assign(split, _pending.end());
    _pending.erase(split, _pending.end());
    for (const Pending& p : due) deliver(p.callback);
}

void DesktopPlatformHelper::deliver(const std::string& callback) {
    if (_observer) _observer(callback);
    PlatformCallbacks::deliver(callback);
}

std::map<std::string, std::string> DesktopPlatformHelper::methodsForReplay() {
    std::map<std::string, std::string> methods;
    for (const char* name : kAlwaysPresent) methods[name] = "";
    if (_ads)
        for (const char* name : kAdvertMethods) methods[name] = "";
    // Dereferencing is sound because both names are in kAlwaysPresent, so callStatic returns a
    // value. The photo's answer is written directly, since asking callStatic for it would create
    // the folder and change _lastPicture.
    methods["getBannerHeight"] = *callStatic("getBannerHeight", "()Ljava/lang/String;");
    methods["getLanguage"] = *callStatic("getLanguage", "()Ljava/lang/String;");
    methods["getSDPictures"] = "marivellonza-replay-photo.png";
    return methods;
}

int DesktopPlatformHelper::languageForLocale(const std::string& locale) {
    // "pt_BR.UTF-8" is cut at the underscore to "pt" and gives 4. Without a separator the whole
    // name is kept, so "C" becomes "c", matches nothing and gives 2, as an empty locale does.
    std::string iso = locale.substr(0, locale.find_first_of("_.@-"));
    std::transform(iso.begin(), iso.end(), iso.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& entry : kLanguages)
        if (iso == entry.iso) return entry.code;
    return 2;
}

std::string DesktopPlatformHelper::systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

std::string DesktopPlatformHelper::newPicturePath() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "marivellonza-%Y%m%d-%H%M%S.png", &local);
    return (std::filesystem::path(_picturesDir) / name).string();
}

void DesktopPlatformHelper::door(Door door) {
    if (_onDoor) _onDoor(door, _lastPicture);
}

void DesktopPlatformHelper::photoResult(bool saved) {
    // "Pictures" of /home/ada/Pictures/ (a trailing slash has an empty last part).
    std::filesystem::path folder = std::filesystem::path(_picturesDir).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    if (_onPhoto) _onPhoto(saved, folder.filename().string());
}

bool DesktopPlatformHelper::hasMethod(const std::string& name, const std::string&) {
    return contains(kAlwaysPresent, name) || (_ads && contains(kAdvertMethods, name));
}

// nullopt means the method does not exist; an empty string is the answer of a method that returns
// nothing.
std::optional<std::string> DesktopPlatformHelper::callStatic(const std::string& name, const std::string& signature) {
    if (!hasMethod(name, signature)) return std::nullopt;
    if (name == "getBannerHeight") return std::to_string(kBannerHeight);
    if (name == "getLanguage") return std::to_string(languageForLocale(systemLocale()));
    if (name == "getSDPictures") {
        if (!HostPaths::makeDirs(_picturesDir)) {
            engine::Log::write("platform", "cannot create the pictures folder " + _picturesDir);
            photoResult(false);  // the game asks for nothing more: say it here
            return std::string();
        }
        _lastPicture = newPicturePath();
        return _lastPicture;
    }
    if (name == "savePrintScreen") {
        std::error_code error;
        // The order matters: on failure file_size sets error and returns the largest value, which
        // passes the > 0 test, so error is checked after it. An empty file counts as not saved.
        const bool saved = !_lastPicture.empty() && std::filesystem::file_size(_lastPicture, error) > 0 && !error;
        engine::Log::write("platform", (saved ? "photo saved: " : "photo not saved: ") + _lastPicture);
        photoResult(saved);
    } else if (name == "sendEmailPrintScreen") {
        door(Door::Mail);
    } else if (name == "onYinSiZhengCe") {
        door(Door::Privacy);
    } else if (name == "onMore") {
        door(Door::More);
    } else if (name == "onCommon") {
        door(Door::Rate);
    } else if (name == "showExit") {
        engine::Log::write("platform", "showExit: the game would close");
        if (_onExit) _onExit();
    } else if (name == "showBanner") {
        _bannerShowing = true;
        after(1, "onBannerSuccess");
    } else if (name == "hideBanner") {
        _bannerShowing = false;
    } else if (name == "showRewardVideo") {
        // A second request during a video is ignored, so the countdown does not start again.
        if (isVideoPlaying()) return std::string();
        engine::Log::writef("platform", "showRewardVideo: a %d s simulated video", kVideoSeconds);
        _videoFramesLeft = kVideoSeconds * kFramesPerSecond;
    } else {
        engine::Log::write("platform", name);
    }
    return std::string();
}

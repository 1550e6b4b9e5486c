#include "platform/SDKManager.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/base/Log.h"
#include "engine/base/Telemetry.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "platform/LanguageManager.h"
#include "platform/PlatformCallbacks.h"
#include "platform/PlatformHelper.h"
#include "platform/RewardVideoManager.h"
#include "shell/LogoView.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/SoundManager.h"

namespace {
// JNI signature of a method with no arguments and no result.
constexpr const char* kVoid = "()V";
constexpr const char* kString = "()Ljava/lang/String;";
// Added to an accepted height, and returned alone when the answer is missing or refused.
constexpr int kBannerMargin = 15;
}  // namespace

SDKManager* SDKManager::getInstance() {
    return engine::singleton<SDKManager>([] { return new SDKManager(); });
}

bool SDKManager::callVoid(const char* method) {
    return PlatformHelper::current()->callStatic(method, kVoid).has_value();
}

std::optional<std::string> SDKManager::callString(const char* method) {
    return PlatformHelper::current()->callStatic(method, kString);
}

// Example: " -12px" skips the space, notes the sign, reads 12 and stops at the p, giving -12.
int SDKManager::parseInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping at INT_MAX + 1 keeps the sum far from overflow and still leaves room for
        // INT_MIN: 2147483648 returns 2147483647, and with a minus sign -2147483648.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) return static_cast<int>(-value < INT_MIN ? INT_MIN : -value);
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// ---- banner ---------------------------------------------------------------------------------------

void SDKManager::showBanner() {
    // Set before changeBanner, which tests it; with no banner loaded yet, the lift waits for
    // onBannerSuccess.
    _bannerVisible = true;
    changeBanner();
    callVoid("showBanner");
}

void SDKManager::hideBanner() {
    _bannerVisible = false;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (engine::Node* banner = scene->getChildByName("banner_bg")) banner->setVisible(false);
    }
    fitAboveBanner(0);
    callVoid("hideBanner");
}

void SDKManager::changeBanner() {
    if (!_bannerSuccess || !_bannerVisible) return;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        if (engine::Node* banner = scene->getChildByName("banner_bg")) banner->setVisible(true);
    }
    // The button and effect layers stay where they are: buttons and transitions keep their places.
    fitAboveBanner(static_cast<float>(getBannerHeight()));
}

void SDKManager::fitAboveBanner(float height) {
    // Lifted alone, the screen's top would slide under the global buttons and out of the window:
    // the layers also shrink, about their bottom centre, to the window's height less the strip,
    // so every layout keeps its whole shape above the banner. The frame of the strip fills the
    // narrow sides this leaves (GameMain::addBanner).
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float lifted = std::clamp(height, 0.0f, win.height * 0.5f);
    const float scale = win.height > 0 ? (win.height - lifted) / win.height : 1.0f;
    for (engine::Node* layer : {static_cast<engine::Node*>(MainLayer::getInstance()), static_cast<engine::Node*>(UiLayer::getInstance())}) {
        layer->setScale(scale);
        layer->setPosition(win.width * (1.0f - scale) / 2, height);
    }
}

int SDKManager::getBannerHeight() {
    std::optional<std::string> answer = callString("getBannerHeight");
    if (!answer) return kBannerMargin;
    // The banner strip lies inside the window: an answer beyond the window's height (either way)
    // would push every layer out of sight and scale the strip's fill by billions: no banner then.
    const int height = parseInteger(*answer);
    const int most = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
    // With a window 1210 high, "100" gives 115, while "5000" is refused and gives 15.
    if (height < -most || height > most) {
        // changeBanner asks twice in a row, once per layer, so a refused answer is logged once and
        // again only after a different one.
        if (_refusedBannerAnswer != *answer) {
            _refusedBannerAnswer = *answer;
            engine::Log::write("platform", "getBannerHeight answered \"" + answer->substr(0, 40) + "\": expected at most " +
                                               std::to_string(most) + " pixels either way; 0 used");
        }
        return kBannerMargin;
    }
    return height + kBannerMargin;
}

// ---- adverts and pages ----------------------------------------------------------------------------

void SDKManager::showCBInterstial() { callVoid("showChartBoostInterstitial"); }
void SDKManager::showAmobInterstial() { callVoid("showAdmobInterstitial"); }

void SDKManager::showRewardVideo() {
    // Paired with playBgSoundAD in onRewardVideoClose, which runs whether or not the video was
    // completed.
    SoundManager::getInstance()->stopBgSoundAD();
    // From here isRewardVideoLoader answers false until the platform reports another loaded video.
    RewardVideoManager::getInstance()->setRewardVideoSuccess(false);
    callVoid("showRewardVideo");
}

void SDKManager::showOpen() { callVoid("showOpen"); }
void SDKManager::showOpenBack() { callVoid("showOpenBack"); }
void SDKManager::showExit() { callVoid("showExit"); }
void SDKManager::showCommon() { callVoid("showCommon"); }
void SDKManager::onCommon() { callVoid("onCommon"); }
void SDKManager::onMore() { callVoid("onMore"); }
void SDKManager::onYinSiZhengCe() { callVoid("onYinSiZhengCe"); }

void SDKManager::getLanguage() {
    std::optional<std::string> answer = callString("getLanguage");
    if (!answer) return;
    const int language = parseInteger(*answer);
    // An answer that names none of the languages changes nothing (and is not asked again in this
    // call); the language manager says so in the log.
    if (language != 0) LanguageManager::getInstance()->setCurrentLanguage(language);
}

bool SDKManager::isRewardVideoLoader() { return RewardVideoManager::getInstance()->getRewardVideoSuccess(); }

// ---- callbacks ------------------------------------------------------------------------------------

void SDKManager::onRewardVideoSuccess() { RewardVideoManager::getInstance()->setRewardVideoSuccess(true); }

void SDKManager::onRewardVideoClose(bool completed) {
    SoundManager::getInstance()->playBgSoundAD();
    RewardVideoManager::getInstance()->onRewardVideoClose(completed);
}

void SDKManager::onBannerSuccess() {
    // A repeated report does not lift the layers or ask for the height again.
    if (_bannerSuccess) return;
    _bannerSuccess = true;
    changeBanner();
}

namespace {
// The logo view, when the logo screen is current and its view exists.
LogoView* currentLogoView() {
    // A report that comes after the logo screen has gone gets null here, and the three onOpen
    // callbacks then drop it.
    if (ScreenManager::getInstance()->getCurrentScene() != SCENE_LOGO) return nullptr;
    return dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode());
}
}  // namespace

void SDKManager::onOpenSuccess() {
    if (LogoView* logo = currentLogoView()) logo->addOpenSuccess();
}

void SDKManager::onOpenFail() {
    if (LogoView* logo = currentLogoView()) logo->addOpenFail();
}

void SDKManager::onOpenEnd() {
    if (LogoView* logo = currentLogoView()) logo->addLogo();
}

void SDKManager::installCallbacks() {
    PlatformCallbacks::setHandler("onRewardVideoSuccess", [] { getInstance()->onRewardVideoSuccess(); });
    // Two native reports share one operation: only the complete one passes true, which is what
    // lets the target unlock.
    PlatformCallbacks::setHandler("onRewardVideoClose", [] { getInstance()->onRewardVideoClose(false); });
    PlatformCallbacks::setHandler("onRewardVideoCloseComplete", [] { getInstance()->onRewardVideoClose(true); });
    PlatformCallbacks::setHandler("onBannerSuccess", [] { getInstance()->onBannerSuccess(); });
    PlatformCallbacks::setHandler("onOpenSuccess", [] { getInstance()->onOpenSuccess(); });
    PlatformCallbacks::setHandler("onOpenFail", [] { getInstance()->onOpenFail(); });
    PlatformCallbacks::setHandler("onOpenEnd", [] { getInstance()->onOpenEnd(); });
}

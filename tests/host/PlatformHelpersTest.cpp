// The scripted and desktop platform helpers, and the headless event log.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/base/Telemetry.h"
#include "engine/director/Director.h"
#include "engine/base/Log.h"
#include "host/DesktopPlatformHelper.h"
#include "host/GameSession.h"
#include "host/ScriptedPlatformHelper.h"
#include "platform/PlatformCallbacks.h"
#include "HostProcess.h"

namespace {

// JNI signatures: no arguments with a Java String as result, and below it no arguments and no
// result.
const char* kString = "()Ljava/lang/String;";
const char* kVoid = "()V";

TEST(ScriptedPlatformHelper, ListedMethodsExistAnswerAndEveryCallIsRecorded) {
    GameSession session;
    auto owned = std::make_unique<ScriptedPlatformHelper>();
    // The session takes ownership in start; this raw pointer still reaches the helper for as long
    // as the session keeps it.
    ScriptedPlatformHelper* helper = owned.get();
    std::string error;
    ASSERT_TRUE(helper->loadJson(R"({"getBannerHeight": "50", "showBanner": null})", error)) << error;
    std::string logPath = hosttest::freshDir("mv-log") + "/log.jsonl";
    ASSERT_TRUE(session.openEventLog(logPath));
    ASSERT_TRUE(session.start(SessionConfig(), std::move(owned)));
    // Thirty frames are half a second at 60 frames a second, hence the 0.5 stamped on each logged
    // call below.
    session.frames(30);
    helper->clearCalls();  // what the game asked for at start-up is not this test's business

    EXPECT_TRUE(helper->hasMethod("showBanner", kVoid));
    EXPECT_FALSE(helper->hasMethod("showExit", kVoid));
    EXPECT_EQ(helper->callStatic("getBannerHeight", kString), "50");
    EXPECT_EQ(helper->callStatic("showBanner", kVoid), "");
    // There are three outcomes: a listed text is returned, a listed null gives an empty string,
    // and an unlisted method gives nullopt. The unlisted call is recorded too, whereas the
    // hasMethod questions above are not.
    EXPECT_EQ(helper->callStatic("showExit", kVoid), std::nullopt);
    EXPECT_EQ(helper->calls(), (std::vector<std::string>{"getBannerHeight", "showBanner", "showExit"}));
    EXPECT_EQ(helper->callCount("showBanner"), 1);

    // A failed load leaves the methods as they were.
    EXPECT_FALSE(helper->loadJson(R"({"showExit": 1})", error));
    EXPECT_FALSE(helper->hasMethod("showExit", kVoid));

    session.stop();
    std::string log = hosttest::readFile(logPath);
    const std::string tail =
        "{\"t\":0.5,\"call\":\"getBannerHeight\"}\n{\"t\":0.5,\"call\":\"showBanner\"}\n"
        "{\"t\":0.5,\"call\":\"showExit\"}\n";
    // The log may open with the calls of start-up, so its end is compared. A shorter log would
    // wrap the subtraction and make substr throw, which the ASSERT prevents.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST(DesktopPlatformHelper, LanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        int code;
    };
    // The language part decides, with or without a codeset or an @ modifier. C, an empty locale
    // and a language without a code of its own, such as nl, give 2, the same as English.
    const Case cases[] = {
        {"zh_CN.UTF-8", 1}, {"en_US.UTF-8", 2}, {"ar_EG", 3}, {"pt_BR.UTF-8", 4}, {"es_ES", 5},
        {"vi_VN", 6},       {"id_ID", 7},       {"ru_RU", 8}, {"fr_FR.UTF-8", 9}, {"ko_KR", 10},
        {"ja_JP.UTF-8", 11}, {"th_TH", 12},     {"de_DE@euro", 13}, {"C", 2}, {"", 2}, {"nl_NL", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopPlatformHelper::languageForLocale(c.locale), c.code) << c.locale;
}

TEST(DesktopPlatformHelper, AnswersLikeADeviceWithoutAdverts) {
    // Pictures does not exist yet; it has to be there once the path has been returned.
    std::string pictures = hosttest::freshDir("mv-pictures") + "/Pictures";
    DesktopPlatformHelper helper(false, pictures);
    EXPECT_EQ(helper.callStatic("getBannerHeight", kString), "50");
    EXPECT_TRUE(helper.hasMethod("showExit", kVoid));
    for (const char* advert : {"showBanner", "hideBanner", "showRewardVideo", "showOpen", "showOpenBack",
                               "showChartBoostInterstitial", "showAdmobInterstitial"}) {
        EXPECT_FALSE(helper.hasMethod(advert, kVoid)) << advert;
        EXPECT_EQ(helper.callStatic(advert, kVoid), std::nullopt) << advert;
    }
    std::optional<std::string> path = helper.callStatic("getSDPictures", kString);
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::regex_match(*path, std::regex(pictures + "/marivellonza-[0-9]{8}-[0-9]{6}\\.png"))) << *path;
    EXPECT_TRUE(std::filesystem::is_directory(pictures));
    bool exited = false;
    helper.setExitHandler([&] { exited = true; });
    // Silences the log for the calls; setSink hands back the former sink, which is put back below.
    engine::Log::Sink old = engine::Log::setSink([](const std::string&, const std::string&) {});
    helper.callStatic("showCommon", kVoid);
    EXPECT_FALSE(exited);
    helper.callStatic("showExit", kVoid);
    engine::Log::setSink(old);
    EXPECT_TRUE(exited);
}

TEST(DesktopPlatformHelper, SimulatedAdvertsReportBackAfterTheirDelays) {
    engine::Director::getInstance()->resetForTests();
    std::vector<std::pair<long long, std::string>> heard;
    long long frame = 0;
    for (const auto& entry : PlatformCallbacks::all()) {
        std::string name = entry.second;
        // name is captured by value because the loop variable ends with its pass. heard and frame
        // are captured by reference, so the handlers must be cleared before this test returns.
        PlatformCallbacks::setHandler(name, [&heard, &frame, name] { heard.emplace_back(frame, name); });
    }
    engine::Log::Sink old = engine::Log::setSink([](const std::string&, const std::string&) {});
    DesktopPlatformHelper helper(true, "/tmp");
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            engine::Director::getInstance()->mainLoop(1.0 / 60);  // runs what was delivered last frame
            helper.onFrame();
        }
    };
    step(10);
    EXPECT_TRUE(helper.hasMethod("showRewardVideo", kVoid));
    helper.callStatic("showBanner", kVoid);
    // The banner was asked for after frame 10, so its success is delivered a second later on frame
    // 70 and heard on 71.
    step(60);
    // A video plays 5 s to its end; the next one is ready 8 s after it closed.
    helper.callStatic("showRewardVideo", kVoid);
    EXPECT_TRUE(helper.isVideoPlaying());
    step(150);
    // After 150 of 300 frames 2.5 s are left, which rounds up to 3, and half the video has played.
    EXPECT_EQ(helper.videoSecondsLeft(), 3);
    EXPECT_FLOAT_EQ(helper.videoProgress(), 0.5f);
    step(150);
    EXPECT_FALSE(helper.isVideoPlaying());
    // The video closed on frame 370, so 480 frames later, on 850, the next one is delivered as
    // ready, and that is heard on 851.
    step(480);
    // One closed by the player after 1 s reports the early close only, and the next is ready 8 s on.
    helper.callStatic("showRewardVideo", kVoid);
    step(60);
    // Called after frame 910, so the close is heard on 911, and the next ready is delivered on 910
    // + 480 = 1390.
    helper.closeVideo();
    step(600);
    engine::Log::setSink(old);
    // Delivered on frame N, each runs at the start of frame N + 1.
    EXPECT_EQ(heard, (std::vector<std::pair<long long, std::string>>{{2, "onRewardVideoSuccess"},
                                                                    {61, "onOpenFail"},
                                                                    {71, "onBannerSuccess"},
                                                                    {371, "onRewardVideoCloseComplete"},
                                                                    {851, "onRewardVideoSuccess"},
                                                                    {911, "onRewardVideoClose"},
                                                                    {1391, "onRewardVideoSuccess"}}));
    for (const auto& entry : PlatformCallbacks::all()) PlatformCallbacks::setHandler(entry.second, nullptr);
    engine::Director::getInstance()->resetForTests();
}

}  // namespace

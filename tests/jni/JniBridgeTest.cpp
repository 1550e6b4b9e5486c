// The JNI bridge against a real VM: tests/jni/java holds stand-ins for the app's platform helper
// and its three advert classes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestJvm.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "jni/JniCallbacks.h"
#include "jni/JniPlatformHelper.h"
#include "jni/JniStrings.h"
#include "platform/PlatformCallbacks.h"

// The VM calls this entry itself when it loads a library. Here the bridge is linked into the test
// program, so the declaration lets a test call it by hand with the test VM.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

const char* const kHelperClass = "org/marivellonza/game/PlatformHelper";
const char* const kPackage = "org/marivellonza/game/";
// JNI signatures: "()V" takes nothing and returns nothing, "()Ljava/lang/String;" takes nothing
// and returns a String. JNI looks a method up by name and signature together, so the right name
// with the wrong one of these two finds nothing.
const char* const kVoid = "()V";
const char* const kText = "()Ljava/lang/String;";

// A fresh director, a captured log and a captured standard output for each case; afterwards the
// VM must hold no pending exception and the JNI checker must have had nothing to say.
class JniBridge : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::vm(), nullptr);
        engine::Director::getInstance()->resetForTests();
        testjvm::beginCapture();
        // The sink captures this fixture, which dies with its test, so TearDown must put the old
        // sink back before any later code logs.
        _oldSink = engine::Log::setSink([this](const std::string& tag, const std::string& message) {
            logged.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // The installed helper is shared by the whole process. Clearing it keeps a helper from one
        // case out of the next.
        PlatformHelper::install(nullptr);
        engine::Log::setSink(_oldSink);
        EXPECT_FALSE(testjvm::env()->ExceptionCheck()) << "the bridge left a Java exception pending";
        // A test that has already ended the capture gets an empty string here, so the check below
        // passes and that test has to look at the output itself.
        std::string vmOutput = testjvm::endCapture();
        EXPECT_EQ(vmOutput.find("WARNING"), std::string::npos) << "the JNI checker complained";
    }

    std::vector<std::string> logged;

private:
    engine::Log::Sink _oldSink;
};

using JniPlatformHelperTest = JniBridge;
using JniCallbacksTest = JniBridge;

TEST_F(JniPlatformHelperTest, EveryVoidMethodReachesTheHelperClass) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    ASSERT_TRUE(helper.isResolved());
    for (const char* name : {"showBanner", "hideBanner", "showChartBoostInterstitial", "showAdmobInterstitial",
                             "showRewardVideo", "showOpen", "showOpenBack", "showExit", "showCommon", "onCommon",
                             "onMore", "onYinSiZhengCe", "savePrintScreen", "sendEmailPrintScreen"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(helper.hasMethod(name, kVoid));
        // An empty string means that the void method ran. A method that is absent or threw gives
        // nullopt instead, which the tests below rely on.
        EXPECT_EQ(helper.callStatic(name, kVoid), std::optional<std::string>(""));
        // Each round expects its own name alone, so takeCalls has to empty the Java side's record
        // as well as return it.
        EXPECT_EQ(testjvm::callStaticText(kHelperClass, "takeCalls"), name);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(JniPlatformHelperTest, TextMethodsAnswerInUtf8) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    // The cases where JNI's own modified UTF-8 differs from the standard form: the emoji is two
    // UTF-16 units in Java but must come out as four bytes, and the NUL must stay one byte. A null
    // String becomes an empty text, and half a surrogate pair becomes U+FFFD, the bytes EF BF BD.
    // The expected text with a NUL needs its length of 3, or it would end after "a".
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"getBannerHeight", "50"},
        {"getLanguage", "7"},
        {"getSDPictures", "/storage/Pictures/Zo\xC3\xAB \xF0\x9F\x98\x80.png"},
        {"getTextWithNul", std::string("a\0b", 3)},
        {"getNullText", ""},
        {"getLoneSurrogate", "x\xEF\xBF\xBDy"},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(helper.hasMethod(name, kText));
        EXPECT_EQ(helper.callStatic(name, kText), std::optional<std::string>(expected));
    }
}

TEST_F(JniPlatformHelperTest, AbsentMethodsGiveNothingAndLeaveTheVmClean) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"showNothing", kVoid},            // no such name
        {"showBanner", kText},             // the name with another signature
        {"getBannerHeight", kVoid},        // the same, the other way round
        {"instanceMethod", kVoid},         // not static
    };
    for (const auto& [name, signature] : cases) {
        SCOPED_TRACE(std::string(name) + signature);
        EXPECT_FALSE(helper.hasMethod(name, signature));
        EXPECT_EQ(helper.callStatic(name, signature), std::nullopt);
        // A failed JNI method lookup leaves a NoSuchMethodError pending, and most JNI calls are
        // forbidden while one is. The bridge must clear it before it returns.
        EXPECT_FALSE(testjvm::env()->ExceptionCheck());
    }
    // Proves that showBanner, which does exist as a void method, was not run when asked for with
    // the text signature.
    EXPECT_EQ(testjvm::callStaticText(kHelperClass, "takeCalls"), "");
    EXPECT_TRUE(logged.empty()) << "a missing method is normal and is not logged";
}

TEST_F(JniPlatformHelperTest, ThrowingMethodsGiveNothingAndAreLogged) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    EXPECT_EQ(helper.callStatic("throwText", kText), std::nullopt);
    EXPECT_FALSE(testjvm::env()->ExceptionCheck());
    EXPECT_EQ(helper.callStatic("throwVoid", kVoid), std::nullopt);
    EXPECT_FALSE(testjvm::env()->ExceptionCheck());
    // One line for each throw and nothing more; the lines carry the method name, the exception's
    // class and its message, in the order of the calls.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0],
              "jni: platform method \"throwText\" threw java.lang.IllegalStateException: no text today");
    EXPECT_EQ(logged[1],
              "jni: platform method \"throwVoid\" threw java.lang.IllegalStateException: no action today");
    // The bridge still works after an exception.
    EXPECT_EQ(helper.callStatic("getLanguage", kText), std::optional<std::string>("7"));
}

// The test thread never returns to Java, so a local reference the bridge forgot would stay until
// the end; the JNI checker warns once a thread holds more than its capacity of them.
TEST_F(JniPlatformHelperTest, ManyCallsKeepNoLocalReferences) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    // Each round takes four paths that can create local references: a returned String, a thrown
    // exception, a failed lookup and a successful one. Over 200 rounds even one forgotten
    // reference a round adds up far enough for the checker to notice.
    for (int i = 0; i < 200; ++i) {
        helper.callStatic("getSDPictures", kText);
        helper.callStatic("throwText", kText);
        helper.callStatic("showNothing", kVoid);
        helper.hasMethod("showBanner", kVoid);
    }
    std::string vmOutput = testjvm::endCapture();
    EXPECT_EQ(vmOutput.find("local refs"), std::string::npos) << "the bridge keeps local references";
}

TEST_F(JniPlatformHelperTest, AttachesAForeignThreadAndDetachesItWhenItEnds) {
    JniPlatformHelper helper(testjvm::vm(), kHelperClass);
    std::optional<std::string> threadName;
    // The VM does not know a thread made by std::thread, and such a thread has no JNIEnv until it
    // is attached. The answer is the name the bridge gave the thread when attaching it.
    std::thread native([&] { threadName = helper.callStatic("currentThreadName", kText); });
    // The join comes before both checks: it makes the write to threadName visible here, and the
    // detaching belongs to the thread's end. A thread that ended while still attached would remain
    // listed as live in Java.
    native.join();
    EXPECT_EQ(threadName, std::optional<std::string>("marivellonza-native"));
    EXPECT_EQ(testjvm::callStaticText(kHelperClass, "liveThreadsNamed", "marivellonza-native"), "0");
}

TEST_F(JniPlatformHelperTest, MissingClassIsLoggedAndHasNoMethods) {
    JniPlatformHelper helper(testjvm::vm(), "org/marivellonza/game/NoSuchHelper");
    EXPECT_FALSE(helper.isResolved());
    EXPECT_FALSE(testjvm::env()->ExceptionCheck());
    EXPECT_FALSE(helper.hasMethod("showBanner", kVoid));
    EXPECT_EQ(helper.callStatic("showBanner", kVoid), std::nullopt);
    // One line in total for the construction, the lookup and the call together, so a missing class
    // does not fill the log each time the game asks for something.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("org/marivellonza/game/NoSuchHelper"), std::string::npos) << logged[0];
}

TEST_F(JniPlatformHelperTest, WorksThroughTheInstalledInterface) {
    JNIEnv* jni = testjvm::env();
    jclass resolved = jni->FindClass(kHelperClass);
    PlatformHelper::install(std::make_unique<JniPlatformHelper>(testjvm::vm(), resolved));
    // The local reference goes away before the first call, so the helper must hold a reference of
    // its own to the class for the calls below to work.
    jni->DeleteLocalRef(resolved);
    EXPECT_EQ(PlatformHelper::current()->callStatic("getBannerHeight", kText), std::optional<std::string>("50"));
    EXPECT_EQ(PlatformHelper::current()->callStatic("showExit", kVoid), std::optional<std::string>(""));
    EXPECT_EQ(testjvm::callStaticText(kHelperClass, "takeCalls"), "showExit");
}

// Fires every callback from a Java thread of its class: the handler must wait for the next frame
// and then run on the frame loop's thread (here the test's).
void expectEveryCallbackQueuedOntoTheFrameLoop() {
    engine::Director* director = engine::Director::getInstance();
    // Goes through the callback table itself, so a callback added there is tested here without a
    // change, provided its Java class has a fireFromThread that can fire it.
    for (const auto& [className, method] : PlatformCallbacks::all()) {
        SCOPED_TRACE(method);
        int runs = 0;
        std::thread::id ranOn;
        // The handler writes to locals of this round, so it is removed at the end of the round,
        // before they go out of scope.
        PlatformCallbacks::setHandler(method, [&] {
            ++runs;
            ranOn = std::this_thread::get_id();
        });
        std::string javaClass = kPackage + className;
        // The empty answer also proves that the call into Java worked, since callStaticText
        // answers "<failed>" when it throws.
        EXPECT_EQ(testjvm::callStaticText(javaClass.c_str(), "fireFromThread", method.c_str()), "");
        EXPECT_EQ(runs, 0) << "ran on the Java thread";
        // The native call has only queued its work: one task waits and the handler has not run.
        // Advancing a single frame on this thread then runs it, which the thread id confirms.
        EXPECT_EQ(director->pendingTaskCount(), 1u);
        director->advanceFrames(1);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        PlatformCallbacks::setHandler(method, nullptr);
    }
}

TEST_F(JniCallbacksTest, EachCallbackRunsOnTheFrameLoopAtTheNextFrame) {
    // The result counts the classes whose callbacks were bound, so 3 means that all of them were
    // found and declare the expected natives.
    EXPECT_EQ(JniCallbacks::registerNativeCallbacks(testjvm::env(), kPackage), 3);
    EXPECT_TRUE(logged.empty());
    expectEveryCallbackQueuedOntoTheFrameLoop();
}

TEST_F(JniCallbacksTest, MissingAndBareClassesAreLoggedAndSkipped) {
    // Dot form without the trailing separator; only ADBannerManager exists there, without natives.
    EXPECT_EQ(JniCallbacks::registerNativeCallbacks(testjvm::env(), "org.marivellonza.bare"), 0);
    // Both failures raise an error in Java, one for the class not found and one for the native
    // method not declared. Each must be cleared before the next class is tried.
    EXPECT_FALSE(testjvm::env()->ExceptionCheck());
    // One line for each class, in the order of registration. The names show how the prefix is
    // normalised: "org.marivellonza.bare" turns into "org/marivellonza/bare/" before the class
    // name is added.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("jni: callback class \"org/marivellonza/bare/ADRewardVideoManager\" not found"),
              std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("\"org/marivellonza/bare/ADBannerManager\" does not declare"), std::string::npos)
        << logged[1];
    EXPECT_NE(logged[2].find("\"org/marivellonza/bare/ADOpenManager\" not found"), std::string::npos) << logged[2];
}

TEST_F(JniCallbacksTest, LibraryEntryInstallsTheHelperAndBindsTheCallbacks) {
    JNIEnv* jni = testjvm::env();
    // The VM is shared by all tests, so an earlier case may have bound these natives already.
    // Unbinding them first means that the callbacks can work below only if JNI_OnLoad binds them.
    for (const char* className : {"ADRewardVideoManager", "ADBannerManager", "ADOpenManager"}) {
        jclass target = jni->FindClass((std::string(kPackage) + className).c_str());
        jni->UnregisterNatives(target);
        jni->DeleteLocalRef(target);
    }
    // JNI_OnLoad takes no names, so it can find the Java classes of the tests only if the built-in
    // defaults equal these two.
    EXPECT_EQ(std::string(JniPlatformHelper::defaultClassName()), kHelperClass);
    EXPECT_EQ(std::string(JniCallbacks::defaultPackagePrefix()), kPackage);

    // The returned value tells the VM which JNI version the library needs; a version it does not
    // know would make it refuse the library.
    EXPECT_EQ(JNI_OnLoad(testjvm::vm(), nullptr), JNI_VERSION_1_6);
    EXPECT_EQ(PlatformHelper::current()->callStatic("getLanguage", kText), std::optional<std::string>("7"));
    expectEveryCallbackQueuedOntoTheFrameLoop();
    EXPECT_TRUE(logged.empty());
}

TEST(JniStrings, Utf16BecomesStandardUtf8) {
    // The pair D83D DE00 is worked out as 10000 + (3D << 10) + 200 = 1F600 in hexadecimal, hence
    // F0 9F 98 80. A surrogate without its partner becomes one U+FFFD and the unit after it is
    // still converted, so the reversed pair gives two of them.
    const std::vector<std::pair<std::u16string, std::string>> cases = {
        {u"", ""},
        {u"abc", "abc"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // NUL is one byte, not C0 80
        {u"\u00EB", "\xC3\xAB"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},                      // a pair is one four-byte character
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},    // high surrogate at the end
        {std::u16string(1, char16_t(0xDE00)) + u"a", "\xEF\xBF\xBD" "a"},  // low surrogate alone
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // reversed pair
    };
    for (const auto& [utf16, utf8] : cases)
        EXPECT_EQ(JniStrings::utf16ToUtf8(utf16.data(), utf16.size()), utf8);
}

}  // namespace

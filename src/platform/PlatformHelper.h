// The door to the Android side of the application: static methods of the platform helper class,
// named and typed as JNI names and signatures them ("showBanner", "()V"; "getLanguage",
// "()Ljava/lang/String;"). The game (SDKManager, PrintScreenManager) calls only this interface.
//
// Implementations: the JNI bridge (src/jni) on a device, the desktop helper of the window host,
// and the scripted helper of tests and the headless host. Until one is installed, no method exists.
#pragma once

#include <memory>
#include <optional>
#include <string>

class PlatformHelper {
public:
    virtual ~PlatformHelper() = default;

    // Whether the helper class has a static method of this name and signature.
    virtual bool hasMethod(const std::string& name, const std::string& signature) = 0;
    // Calls the static method. nullopt when it does not exist (or failed, e.g. a Java exception);
    // the returned text for "()Ljava/lang/String;" methods (UTF-8), "" for "()V" methods.
    virtual std::optional<std::string> callStatic(const std::string& name, const std::string& signature) = 0;

    // The installed helper; never null (a helper without methods when none is installed).
    static PlatformHelper* current();
    // Installs a helper (null restores the one without methods). Call on the game's thread.
    static void install(std::unique_ptr<PlatformHelper> helper);
};

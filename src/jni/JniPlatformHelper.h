// The platform helper of a device: static methods of one Java class, reached through JNI.
//
// Every call looks the static method up by name and signature on the helper class and calls it.
// A method that does not exist and a method that throws both count as absent (nullopt), with the
// Java exception cleared so the VM is left clean; only a thrown exception is logged (tag "jni"),
// because a missing method is normal (a build without adverts). A null string result reads as "".
// Each call frees the local references it made, so a thread that never returns to Java (the
// game's thread) does not pile them up.
//
// Any thread may call: one that the VM does not know is attached on its first call and detached
// when it ends. The game itself calls from its frame-loop thread only.
#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "platform/PlatformHelper.h"

class JniPlatformHelper : public PlatformHelper {
public:
    // The helper class the shipped library looks for (slash form); the app's own build may
    // choose another with -DMV_JNI_HELPER_CLASS="...".
    static const char* defaultClassName();

    // ---- creation ---------------------------------------------------------------------------
    // Resolves `className` (slash form, "org/example/app/PlatformHelper") with the calling
    // thread's class loader: call it from a thread that has the app's loader (JNI_OnLoad, or a
    // Java thread inside a native method). A class that is not found is logged; the helper then
    // has no methods. `vm` must outlive the helper.
    JniPlatformHelper(JavaVM* vm, const std::string& className);
    // Uses a class the caller resolved; the helper keeps its own global reference to it.
    JniPlatformHelper(JavaVM* vm, jclass helperClass);
    ~JniPlatformHelper() override;
    JniPlatformHelper(const JniPlatformHelper&) = delete;
    JniPlatformHelper& operator=(const JniPlatformHelper&) = delete;

    // Whether the helper class was found.
    bool isResolved() const { return _class != nullptr; }

    // ---- calls ------------------------------------------------------------------------------
    bool hasMethod(const std::string& name, const std::string& signature) override;
    // Supports the two shapes the game uses, "()V" and "()Ljava/lang/String;".
    std::optional<std::string> callStatic(const std::string& name, const std::string& signature) override;

private:
    // The calling thread's JNIEnv, attaching the thread if the VM does not know it; null if the
    // VM refuses.
    JNIEnv* env();
    // The static method, or null with no exception left pending.
    jmethodID findMethod(JNIEnv* env, const std::string& name, const std::string& signature);
    // Clears a pending Java exception, logging it against `method`. Returns whether there was one.
    bool clearException(JNIEnv* env, const std::string& method);

    JavaVM* _vm;
    jclass _class = nullptr;  // global reference, or null when the class was not found
};

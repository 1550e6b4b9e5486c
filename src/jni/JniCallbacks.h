// The native methods the Android side calls back through: the static native methods of the
// advert classes ADRewardVideoManager, ADBannerManager and ADOpenManager (all "()V").
//
// Each one only hands its name to PlatformCallbacks::deliver, which queues the game's handler
// onto the frame loop: the Android side calls from its own threads, and the game may be touched
// only from the frame-loop thread.
#pragma once

#include <jni.h>

#include <string>

class JniCallbacks {
public:
    // The package of the three classes the shipped library registers (slash form, trailing
    // slash); the app's own build may choose another with -DMV_JNI_PACKAGE="...".
    static const char* defaultPackagePrefix();

    // Binds the native methods of the three classes under `packagePrefix` ("org/example/app/",
    // slash or dot form, the trailing separator optional; "" for the default package). Resolves
    // the classes with the calling thread's class loader, so call it where the app's loader is
    // in reach (JNI_OnLoad). A missing class, or one that does not declare the methods, is
    // logged (tag "jni") and skipped. Returns how many classes were bound; leaves no exception.
    static int registerNativeCallbacks(JNIEnv* env, const std::string& packagePrefix);
};

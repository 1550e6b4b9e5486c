// The entry the VM calls when the app loads the game's shared library (System.loadLibrary).
//
// It runs on the thread that loads the library, with the app's class loader in reach, which is
// why the helper class and the callback classes are resolved here and not later from the game's
// thread (FindClass there would see only the system classes). The game has not started yet, so
// installing the platform helper here cannot race with a call from the frame loop.
#include <jni.h>

#include <memory>

#include "jni/JniCallbacks.h"
#include "jni/JniPlatformHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JniCallbacks::registerNativeCallbacks(env, JniCallbacks::defaultPackagePrefix());
    PlatformHelper::install(std::make_unique<JniPlatformHelper>(vm, JniPlatformHelper::defaultClassName()));
    return JNI_VERSION_1_6;
}

/*
 * Calls static methods of one Java class from any native thread. The constructors keep the class
 * as a global reference, and without it every method counts as absent. Each operation first asks
 * env() for the current thread's JNIEnv, which attaches the thread to the VM if needed; a
 * thread-local object detaches it when the thread ends. Java exceptions are cleared and logged
 * here and reach the caller as an empty optional.
 */
#include "jni/JniPlatformHelper.h"

#include <cassert>

#include "engine/base/Log.h"
#include "jni/JniStrings.h"

#ifndef MV_JNI_HELPER_CLASS
#define MV_JNI_HELPER_CLASS "org/marivellonza/game/PlatformHelper"
#endif

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
const char* const kVoidSignature = "()V";
const char* const kStringSignature = "()Ljava/lang/String;";

// AttachCurrentThread takes JNIEnv** in the Android headers and void** in the desktop JDK's;
// this converts to whichever the compiler finds.
struct EnvOut {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// Detaches, when the thread ends, a thread this bridge attached. A thread the VM would keep
// attached after its end would leak its Java thread object and block the VM's shutdown.
struct ThreadAttachment {
    // Stays null on a thread that was already attached, so the destructor leaves alone a thread
    // that belongs to the VM or to other code.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

}  // namespace

const char* JniPlatformHelper::defaultClassName() { return MV_JNI_HELPER_CLASS; }

JniPlatformHelper::JniPlatformHelper(JavaVM* vm, const std::string& className) : _vm(vm) {
    assert(vm && "JniPlatformHelper needs the app's JavaVM (from JNI_OnLoad or JNI_GetCreatedJavaVMs)");
    JNIEnv* jni = env();
    if (!jni) return;
    jclass local = jni->FindClass(className.c_str());
    if (!local) {
        // Few JNI functions may be called while an exception is pending, so it is cleared before
        // anything else.
        jni->ExceptionClear();
        engine::Log::write("jni", "platform helper class \"" + className + "\" not found; no platform methods");
        return;
    }
    // A local reference is valid only on this thread and until control returns to Java; the global
    // one serves later calls from other threads.
    _class = static_cast<jclass>(jni->NewGlobalRef(local));
    jni->DeleteLocalRef(local);
}

JniPlatformHelper::JniPlatformHelper(JavaVM* vm, jclass helperClass) : _vm(vm) {
    assert(vm && "JniPlatformHelper needs the app's JavaVM (from JNI_OnLoad or JNI_GetCreatedJavaVMs)");
    JNIEnv* jni = env();
    // Takes a global reference of its own, so the caller keeps, and must release, the reference it
    // passed in.
    if (jni && helperClass) _class = static_cast<jclass>(jni->NewGlobalRef(helperClass));
}

JniPlatformHelper::~JniPlatformHelper() {
    if (!_class) return;
    // Goes through env() because the helper may be destroyed on a thread that is not attached yet.
    if (JNIEnv* jni = env()) jni->DeleteGlobalRef(_class);
}

// Returns the JNIEnv of the calling thread, or null after logging why. A JNIEnv belongs to one
// thread, so it is fetched for each operation and not stored.
JNIEnv* JniPlatformHelper::env() {
    JNIEnv* jni = nullptr;
    jint state = _vm->GetEnv(reinterpret_cast<void**>(&jni), kJniVersion);
    if (state == JNI_OK) return jni;
    if (state != JNI_EDETACHED) {
        engine::Log::write("jni", "the VM does not support JNI 1.6");
        return nullptr;
    }
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("marivellonza-native"), nullptr};
    if (_vm->AttachCurrentThread(EnvOut{&jni}, &args) != JNI_OK) {
        engine::Log::write("jni", "could not attach a native thread to the VM");
        return nullptr;
    }
    // Set only after a successful attach made here. Later calls on this thread then return early
    // with JNI_OK, and the thread is detached once, at its end.
    attachment.vm = _vm;
    return jni;
}

jmethodID JniPlatformHelper::findMethod(JNIEnv* jni, const std::string& name, const std::string& signature) {
    jmethodID method = jni->GetStaticMethodID(_class, name.c_str(), signature.c_str());
    if (!method) {
        // NoSuchMethodError, or an error from the class's static initialiser: either way absent.
        jni->ExceptionClear();
    }
    return method;
}

bool JniPlatformHelper::hasMethod(const std::string& name, const std::string& signature) {
    // _class is tested first, so a helper without its class does not attach the thread for
    // nothing.
    JNIEnv* jni = _class ? env() : nullptr;
    if (!jni) return false;
    return findMethod(jni, name, signature) != nullptr;
}

std::optional<std::string> JniPlatformHelper::callStatic(const std::string& name, const std::string& signature) {
    bool returnsString = signature == kStringSignature;
    // The signature decides which JNI call is made below, so any other one is refused before Java
    // is reached.
    if (!returnsString && signature != kVoidSignature) {
        assert(false && "JniPlatformHelper::callStatic calls only \"()V\" and \"()Ljava/lang/String;\" methods");
        return std::nullopt;
    }
    JNIEnv* jni = _class ? env() : nullptr;
    if (!jni) return std::nullopt;

    // Every local reference of this call (the result, an exception, its text) dies with the frame.
    if (jni->PushLocalFrame(8) != JNI_OK) {
        // A failed push leaves an OutOfMemoryError pending and no frame to pop, hence the early
        // return.
        jni->ExceptionClear();
        return std::nullopt;
    }
    // Stays empty when the method is absent or throws; a void method that succeeds gives an empty
    // string, so the two can be told apart.
    std::optional<std::string> result;
    if (jmethodID method = findMethod(jni, name, signature)) {
        if (returnsString) {
            auto text = static_cast<jstring>(jni->CallStaticObjectMethod(_class, method));
            // The exception check comes before the conversion, since text means nothing after a
            // throw and JNI calls must not run with an exception pending.
            if (!clearException(jni, name)) {
                result = JniStrings::toUtf8(jni, text);
                // The conversion can throw as well; its text is then dropped.
                if (clearException(jni, name)) result.reset();
            }
        } else {
            jni->CallStaticVoidMethod(_class, method);
            if (!clearException(jni, name)) result = std::string();
        }
    }
    // Reached on every path after the push. The text is already in a std::string, so no reference
    // needs to be carried out of the frame.
    jni->PopLocalFrame(nullptr);
    return result;
}

// Returns whether the last Java call threw, and leaves nothing pending. The new local references
// are released by the frame callStatic pushed.
bool JniPlatformHelper::clearException(JNIEnv* jni, const std::string& method) {
    jthrowable thrown = jni->ExceptionOccurred();
    if (!thrown) return false;
    // Cleared before the exception is described, because the lookups and the toString call below
    // are not allowed while it is pending.
    jni->ExceptionClear();

    std::string description = "an exception";
    jclass thrownClass = jni->GetObjectClass(thrown);
    jmethodID toString = jni->GetMethodID(thrownClass, "toString", kStringSignature);
    if (toString) {
        auto text = static_cast<jstring>(jni->CallObjectMethod(thrown, toString));
        // If toString itself throws, the general wording above is kept.
        if (!jni->ExceptionCheck()) description = JniStrings::toUtf8(jni, text);
    }
    // Describing the exception may itself throw (out of memory); the VM must be left clean.
    jni->ExceptionClear();
    engine::Log::write("jni", "platform method \"" + method + "\" threw " + description);
    return true;
}

/*
 * Binds the native methods of the Java callback classes to C++ functions that pass a method name
 * to PlatformCallbacks. The table from PlatformCallbacks::all() drives it: entry i is bound to
 * onCallback<i>, which looks up entry i again when Java calls it. The order and size of that table
 * must therefore stay the same while the program runs.
 */
#include "jni/JniCallbacks.h"

#include <array>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "platform/PlatformCallbacks.h"

#ifndef MV_JNI_PACKAGE
#define MV_JNI_PACKAGE "org/marivellonza/game/"
#endif

namespace {

// The callbacks take no arguments, so a native function cannot ask which method it is bound to;
// each entry of PlatformCallbacks::all() gets its own instance, numbered by its place there.
constexpr std::size_t kCallbackCount = 7;

template <std::size_t Index>
void JNICALL onCallback(JNIEnv*, jclass) {
    PlatformCallbacks::deliver(PlatformCallbacks::all()[Index].second);
}

template <std::size_t... Index>
constexpr std::array<void (*)(JNIEnv*, jclass), sizeof...(Index)> makeFunctions(std::index_sequence<Index...>) {
    return {&onCallback<Index>...};
}

// Built at compile time, with onCallback<i> at place i.
constexpr auto kFunctions = makeFunctions(std::make_index_sequence<kCallbackCount>());

// "org.example.app" becomes "org/example/app/", the form FindClass expects. An empty prefix stays
// empty, without a leading slash.
std::string normalisedPrefix(std::string prefix) {
    for (char& c : prefix)
        if (c == '.') c = '/';
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix;
}

bool registerClass(JNIEnv* env, const std::string& className, const std::vector<JNINativeMethod>& methods) {
    jclass target = env->FindClass(className.c_str());
    if (!target) {
        // FindClass leaves an exception pending, and it must be cleared before the next class is
        // looked up.
        env->ExceptionClear();
        engine::Log::write("jni", "callback class \"" + className + "\" not found; its callbacks are not bound");
        return false;
    }
    bool bound = env->RegisterNatives(target, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    if (!bound) {
        env->ExceptionClear();
        engine::Log::write("jni", "callback class \"" + className + "\" does not declare its native methods");
    }
    env->DeleteLocalRef(target);
    return bound;
}

}  // namespace

const char* JniCallbacks::defaultPackagePrefix() { return MV_JNI_PACKAGE; }

int JniCallbacks::registerNativeCallbacks(JNIEnv* env, const std::string& packagePrefix) {
    const auto& callbacks = PlatformCallbacks::all();
    // An assert vanishes in a build with NDEBUG; the second bound of the loop below then still
    // keeps i inside kFunctions.
    assert(callbacks.size() == kCallbackCount &&
           "PlatformCallbacks::all() changed: set kCallbackCount in JniCallbacks.cpp to its size");
    std::string prefix = normalisedPrefix(packagePrefix);

    // Group the methods by class, keeping the order of first appearance.
    std::vector<std::pair<std::string, std::vector<JNINativeMethod>>> classes;
    for (std::size_t i = 0; i < callbacks.size() && i < kCallbackCount; ++i) {
        const auto& [className, method] = callbacks[i];
        // Compares with the last group only, so the entries of one class must stand side by side
        // in the table; a split class would be registered, and counted, twice.
        if (classes.empty() || classes.back().first != className) classes.push_back({className, {}});
        // The entry points into the name's own characters, so the strings in callbacks must
        // outlive the registration below. The casts only satisfy the struct's non-const fields.
        classes.back().second.push_back(JNINativeMethod{const_cast<char*>(method.c_str()), const_cast<char*>("()V"),
                                                        reinterpret_cast<void*>(kFunctions[i])});
    }

    int bound = 0;
    for (const auto& [className, methods] : classes)
        if (registerClass(env, prefix + className, methods)) ++bound;
    return bound;
}

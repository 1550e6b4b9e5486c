// One Java VM for the whole test program, started before the first test on the classes compiled
// from tests/jni/java, with the VM's own JNI checks on (-Xcheck:jni).
//
// The VM's messages (the JNI checker's warnings among them) are collected so that tests can
// assert that the bridge left the VM clean.
#pragma once

#include <jni.h>

#include <string>

namespace testjvm {

JavaVM* vm();
// The test thread's JNIEnv (the thread that started the VM).
JNIEnv* env();
// Everything the VM printed since the last take.
std::string takeOutput();
// A static String method of `className` taking one String (or none when `argument` is null).
std::string callStaticText(const char* className, const char* method, const char* argument = nullptr);

}  // namespace testjvm

// One Java VM for the whole test program, started before the first test on the classes compiled
// from tests/jni/java, with the VM's own JNI checks on (-Xcheck:jni).
//
// The JNI checker writes its warnings straight to the standard output, so tests that want to
// assert that the bridge left the VM clean capture that stream around their body.
#pragma once

#include <jni.h>

#include <string>

namespace testjvm {

JavaVM* vm();
// The test thread's JNIEnv (the thread that started the VM).
JNIEnv* env();
// Sends the standard output (file descriptor 1) to a buffer file until endCapture().
void beginCapture();
// Restores the standard output, writes what was captured on to it, and returns it.
std::string endCapture();
// A static String method of `className` taking one String (or none when `argument` is null).
std::string callStaticText(const char* className, const char* method, const char* argument = nullptr);

}  // namespace testjvm

/*
 * Starts one Java VM before the first test, through a global gtest environment, and keeps it with
 * its JNIEnv in file-wide variables that the testjvm functions share. Both are null until that
 * environment has run. The JNIEnv belongs to the thread that started the VM, so calls through it
 * must stay on the test thread. Output capture swaps file descriptor 1 for a temporary file, which
 * also catches what the VM writes past stdio.
 */
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

// The JVM handles SIGSEGV itself; these are the options the ctest entry sets, for direct runs.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

JavaVM* theVm = nullptr;
JNIEnv* theEnv = nullptr;
int savedStdout = -1;
std::FILE* captureFile = nullptr;

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The options point into this string, so it must live until JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + MV_JNI_CLASS_DIR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&theVm, &env, &args), JNI_OK) << "could not start the Java VM";
        theEnv = static_cast<JNIEnv*>(env);
    }
    // The VM is not destroyed: DestroyJavaVM waits for every Java thread, and the process ends anyway.
};

// Registered while globals are initialised, so before the tests run; gtest owns and deletes the
// object.
const testing::Environment* const jvmEnvironment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

namespace testjvm {

JavaVM* vm() { return theVm; }
JNIEnv* env() { return theEnv; }

void beginCapture() {
    // A second begin keeps the first capture, so the saved descriptor stays the real output.
    if (captureFile) return;
    // Text still buffered belongs to the old output and must leave before the swap; endCapture
    // flushes for the same reason.
    std::fflush(stdout);
    captureFile = std::tmpfile();
    savedStdout = dup(STDOUT_FILENO);
    dup2(fileno(captureFile), STDOUT_FILENO);
}

std::string endCapture() {
    if (!captureFile) return "";
    std::fflush(stdout);
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    std::string captured;
    std::rewind(captureFile);
    char buffer[4096];
    while (std::size_t count = std::fread(buffer, 1, sizeof buffer, captureFile)) captured.append(buffer, count);
    std::fclose(captureFile);
    captureFile = nullptr;
    std::fwrite(captured.data(), 1, captured.size(), stdout);
    std::fflush(stdout);
    return captured;
}

std::string callStaticText(const char* className, const char* method, const char* argument) {
    JNIEnv* jni = theEnv;
    jni->PushLocalFrame(8);
    // Stays the answer when the class or method is missing, the call throws or the result is null.
    std::string text = "<failed>";
    jclass target = jni->FindClass(className);
    jmethodID id = target ? jni->GetStaticMethodID(target, method,
                                                   argument ? "(Ljava/lang/String;)Ljava/lang/String;"
                                                            : "()Ljava/lang/String;")
                          : nullptr;
    if (id) {
        auto result = static_cast<jstring>(argument ? jni->CallStaticObjectMethod(target, id, jni->NewStringUTF(argument))
                                                    : jni->CallStaticObjectMethod(target, id));
        if (!jni->ExceptionCheck() && result) {
            const char* chars = jni->GetStringUTFChars(result, nullptr);
            text = chars;
            jni->ReleaseStringUTFChars(result, chars);
        }
    }
    if (jni->ExceptionCheck()) {
        jni->ExceptionDescribe();
        jni->ExceptionClear();
    }
    // Frees every local reference made since PushLocalFrame at once, on success and failure alike.
    jni->PopLocalFrame(nullptr);
    return text;
}

}  // namespace testjvm

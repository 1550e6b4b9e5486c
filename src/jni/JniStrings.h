// Text between Java and the game: Java strings are UTF-16, the game's texts are UTF-8.
//
// JNI's own UTF accessors (GetStringUTFChars) produce "modified UTF-8", which writes NUL as two
// bytes and each half of a surrogate pair as its own three-byte sequence; a character outside the
// Basic Multilingual Plane (an emoji) would come out as six bytes no UTF-8 reader accepts. So the
// bridge reads the UTF-16 units and encodes them itself.
#pragma once

#include <jni.h>

#include <cstddef>
#include <string>

class JniStrings {
public:
    // Standard UTF-8 for `count` UTF-16 units. A surrogate without its partner becomes U+FFFD.
    static std::string utf16ToUtf8(const char16_t* units, std::size_t count);
    // The UTF-8 text of a Java string; "" for a null reference. Creates no local references.
    static std::string toUtf8(JNIEnv* env, jstring text);
};

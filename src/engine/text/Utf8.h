// UTF-8 to code points and back, forgiving: bad bytes become U+FFFD so text from a file always
// shows something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code points of `text`. Every byte that does not start a well-formed sequence (overlong
    // forms, surrogates and values past U+10FFFF included) gives one U+FFFD; `valid` (if given)
    // is set to whether none did.
    static std::u32string decode(const std::string& text, bool* valid = nullptr);
    static std::string encode(const std::u32string& codePoints);
    static void append(std::string& out, char32_t codePoint);
    // The longest start of `text` of at most `maxBytes` bytes that does not cut a character in two.
    static std::string prefix(const std::string& text, std::size_t maxBytes);
};

}  // namespace engine

/*
 * Converts between UTF-8 bytes and code points, and shortens UTF-8 text at a character boundary.
 * Decoding checks each sequence completely before accepting it and carries on after a bad byte,
 * while encoding does no checks and writes the values it is given.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::u32string Utf8::decode(const std::string& text, bool* valid) {
    std::u32string out;
    out.reserve(text.size());
    bool ok = true;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int length = 0;
        char32_t cp = 0, minimum = 0;
        if (b < 0x80) { out.push_back(b); ++i; continue; }
        if ((b & 0xE0) == 0xC0) { length = 2; cp = b & 0x1F; minimum = 0x80; }
        else if ((b & 0xF0) == 0xE0) { length = 3; cp = b & 0x0F; minimum = 0x800; }
        else if ((b & 0xF8) == 0xF0) { length = 4; cp = b & 0x07; minimum = 0x10000; }
        // The length test comes first, so the loop never reads past the end of the text.
        bool good = length > 0 && i + length <= n;
        for (int k = 1; good && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) good = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach.
        if (good && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (good) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(kReplacement);
            ok = false;
            // Skips one byte, not the whole claimed length, so good text after it survives: E4 BD
            // 41 gives two replacement characters and then A.
            ++i;
        }
    }
    if (valid) *valid = ok;
    return out;
}

void Utf8::append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::encode(const std::u32string& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) append(out, cp);
    return out;
}

// With a limit of 2, the bytes 61 E2 82 AC are cut before E2, leaving 61. Three steps back
// suffice, as a character has at most three continuation bytes.
std::string Utf8::prefix(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Back over continuation bytes (10xxxxxx) to the start of the character they belong to.
    for (int back = 0; back < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++back) --end;
    return text.substr(0, end);
}

}  // namespace engine

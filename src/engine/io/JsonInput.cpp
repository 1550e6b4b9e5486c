#include "engine/io/JsonInput.h"

#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// The byte offset where the nesting first passes `limit`, or npos. Strings are skipped with their
// escapes so that brackets inside them do not count; syntax errors are the parser's to report.
std::size_t tooDeepAt(const std::string& text, int limit) {
    // With a limit of 2, the text [[[ is refused at byte 2, the third bracket. A stray closing
    // bracket can push the depth below zero, but the parser then fails at that bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, and takes an escaped backslash as one pair.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// A short rendering of a value for a log line.
std::string sample(const json& value) {
    if (value.is_array()) return "[...]";
    if (value.is_object()) return "{...}";
    std::string text = value.dump();
    // A rendering of 41 bytes becomes 37 bytes and three dots, so the result never exceeds 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

bool JsonInput::parse(const std::string& text, json& out, std::string& error) {
    out = nullptr;
    if (const std::size_t at = tooDeepAt(text, kMaxDepth); at != std::string::npos) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(at);
        return false;
    }
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        // parse_error is caught ahead of its base class json::exception because it carries the
        // byte position.
        out = nullptr;
        error = "JSON syntax error at byte " + std::to_string(e.byte) + ": " + e.what();
        return false;
    } catch (const json::exception& e) {
        out = nullptr;
        error = std::string("JSON error: ") + e.what();
        return false;
    }
    return true;
}

const char* JsonInput::kindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::string: return "a string";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::boolean: return "a bool";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "null";
    }
}

JsonInput::Result JsonInput::toInt64(const json& value, int64_t low, int64_t high, int64_t& out) {
    // Unsigned values need their own branch, ahead of the signed one, because is_number_integer()
    // is true for them as well. Read as int64_t, 18446744073709551615 would turn into -1 and could
    // pass the range check.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        // The first comparison rules out values too large for int64_t, so the casts in the other
        // two keep the value.
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) || static_cast<int64_t>(v) > high ||
            static_cast<int64_t>(v) < low)
            return Result::OutOfRange;
        out = static_cast<int64_t>(v);
        return Result::Ok;
    }
    if (!value.is_number_integer()) return Result::WrongKind;
    const int64_t v = value.get<int64_t>();
    if (v < low || v > high) return Result::OutOfRange;
    out = v;
    return Result::Ok;
}

JsonInput::Result JsonInput::toInt(const json& value, int low, int high, int& out) {
    int64_t wide = 0;
    const Result result = toInt64(value, low, high, wide);
    // The bounds are ints, so a value that passed them fits an int.
    if (result == Result::Ok) out = static_cast<int>(wide);
    return result;
}

JsonInput::Result JsonInput::toDouble(const json& value, double low, double high, double& out) {
    if (!value.is_number()) return Result::WrongKind;
    const double v = value.get<double>();
    // A NaN compares false with both bounds and would slip through without the isfinite test.
    if (!std::isfinite(v) || v < low || v > high) return Result::OutOfRange;
    out = v;
    return Result::Ok;
}

JsonInput::Result JsonInput::toFloat(const json& value, double low, double high, float& out) {
    const double limit = std::numeric_limits<float>::max();
    double wide = 0;
    // The caller's bounds are tightened to what a float can hold, so 1e300 is out of range even
    // when the caller allows up to 1e308.
    const Result result = toDouble(value, std::max(low, -limit), std::min(high, limit), wide);
    if (result == Result::Ok) out = static_cast<float>(wide);
    return result;
}

std::string JsonInput::stringOr(const json& object, const char* key, const std::string& fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string JsonInput::problem(Result result, const json& value, const std::string& expected) {
    if (result == Result::OutOfRange) return "expected " + expected + ", found " + sample(value) + " (out of range)";
    std::string found = kindOf(value);
    // Plain values are shown next to their kind, as in: a string ("ten"). For null, arrays and
    // objects the kind alone says enough.
    if (!value.is_array() && !value.is_object() && !value.is_null()) found += " (" + sample(value) + ")";
    return "expected " + expected + ", found " + found;
}

}  // namespace engine

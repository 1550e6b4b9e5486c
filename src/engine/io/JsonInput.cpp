#include "engine/io/JsonInput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// What one pass over the text outside its strings finds: where the nesting first passes the limit,
// and the number literals too large for a double (1e400, or 400 digits). The JSON library refuses
// a whole document for one such number; this reader gives that one value as an infinity instead,
// which every field reader below refuses on its own, so the rest of the document is still read.
// Strings are skipped with their escapes so that brackets inside them do not count; syntax errors
// are the parser's to report.
struct Scan {
    std::size_t tooDeepAt = std::string::npos;
    std::vector<std::pair<std::size_t, std::size_t>> hugeNumbers;  // offset, length
};

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// Whether the literal text[at, at + length) overflows a double. Only a literal with an exponent
// or of more than 300 characters can; the others skip strtod.
bool overflowsDouble(const std::string& text, std::size_t at, std::size_t length) {
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(at);
    if (length <= 300 && std::none_of(first, first + static_cast<std::ptrdiff_t>(length),
                                      [](char c) { return c == 'e' || c == 'E'; }))
        return false;
    const std::string literal(first, first + static_cast<std::ptrdiff_t>(length));
    char* end = nullptr;
    const double value = std::strtod(literal.c_str(), &end);
    return end == literal.c_str() + literal.size() && std::isinf(value);
}

Scan scan(const std::string& text, int limit) {
    Scan found;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit && found.tooDeepAt == std::string::npos) {
                found.tooDeepAt = i;
                return found;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() && isNumberChar(text[end])) ++end;
            if (overflowsDouble(text, i, end - i)) found.hugeNumbers.emplace_back(i, end - i);
            i = end - 1;
        }
    }
    return found;
}

// What a huge number literal becomes before the library parses the text, and back to an infinity
// in the parsed document. A string that holds exactly this (a NUL first) reads as an infinity too,
// which no reader accepts either.
const std::string kHugePositive = std::string("\0mv-huge+", 9);
const std::string kHugeNegative = std::string("\0mv-huge-", 9);
const char* const kHugePositiveLiteral = "\"\\u0000mv-huge+\"";
const char* const kHugeNegativeLiteral = "\"\\u0000mv-huge-\"";

// A short rendering of a value for a log line.
std::string sample(const json& value) {
    if (value.is_array()) return "[...]";
    if (value.is_object()) return "{...}";
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        return value.get<double>() > 0 ? "a number too large for a double" : "a negative number too large for a double";
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

bool JsonInput::parse(const std::string& text, json& out, std::string& error) {
    out = nullptr;
    const Scan found = scan(text, kMaxDepth);
    if (found.tooDeepAt != std::string::npos) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(found.tooDeepAt);
        return false;
    }
    // Each huge literal is parsed as a marker string, turned back into an infinity as it is read.
    std::string rewritten;
    std::vector<std::pair<std::size_t, long>> shifts;  // offset in the rewritten text, bytes added
    if (!found.hugeNumbers.empty()) {
        std::size_t from = 0;
        for (const auto& [at, length] : found.hugeNumbers) {
            rewritten.append(text, from, at - from);
            const char* marker = text[at] == '-' ? kHugeNegativeLiteral : kHugePositiveLiteral;
            rewritten.append(marker);
            shifts.emplace_back(rewritten.size(), static_cast<long>(std::strlen(marker)) - static_cast<long>(length));
            from = at + length;
        }
        rewritten.append(text, from, std::string::npos);
    }
    // A syntax error's byte in the caller's text, not in the rewritten one.
    auto originalByte = [&](std::size_t byte) {
        long shift = 0;
        for (const auto& [end, added] : shifts)
            if (end <= byte) shift += added;
        return static_cast<std::size_t>(static_cast<long>(byte) - shift);
    };
    bool hugeKey = false;
    try {
        if (shifts.empty()) {
            out = json::parse(text);
        } else {
            out = json::parse(rewritten, [&hugeKey](int, json::parse_event_t event, json& parsed) {
                if (parsed.is_string()) {
                    const std::string& s = parsed.get_ref<const std::string&>();
                    const bool positive = s == kHugePositive, negative = s == kHugeNegative;
                    if (event == json::parse_event_t::key && (positive || negative)) hugeKey = true;
                    else if (positive || negative) parsed = negative ? -INFINITY : INFINITY;
                }
                return true;
            });
        }
    } catch (const json::parse_error& e) {
        out = nullptr;
        error = "JSON syntax error at byte " + std::to_string(originalByte(e.byte)) + ": " + e.what();
        return false;
    } catch (const json::exception& e) {
        out = nullptr;
        error = std::string("JSON error: ") + e.what();
        return false;
    }
    if (hugeKey) {
        // A number where a name belongs is a syntax error; the marker must not make it valid.
        out = nullptr;
        error = "JSON syntax error: a number where an object's key belongs";
        return false;
    }
    return true;
}

bool JsonInput::holdsHugeNumber(const json& value) {
    if (value.is_number_float()) return !std::isfinite(value.get<double>());
    if (value.is_array() || value.is_object()) {
        for (const json& member : value)
            if (holdsHugeNumber(member)) return true;
    }
    return false;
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
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) || static_cast<int64_t>(v) > high ||
            static_cast<int64_t>(v) < low)
            return Result::OutOfRange;
        out = static_cast<int64_t>(v);
        return Result::Ok;
    }
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return Result::OutOfRange;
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

// Reading JSON that comes from outside (settings, scene files, platform answers) without trusting it.
//
// parse() never throws and refuses documents nested deeper than kMaxDepth before building them,
// so no later walk over the document (copies, dumps, builders) can run out of stack. The field
// readers never throw either: a value of the wrong kind or out of range is reported with what was
// expected and what was found, and the caller keeps its default. Converting a JSON number to an
// int or a float only ever happens here, after the range check (a double out of a float's or an
// int's range is undefined behaviour in C++). A number literal too large for a double (1e400)
// does not make the document unreadable: that one value reads as an infinity, which every field
// reader refuses as out of range, so only that value is lost.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonInput {
public:
    // Arrays and objects inside each other; real files of the game stay below 40.
    static constexpr int kMaxDepth = 128;

    // ---- documents --------------------------------------------------------------------------------
    // Parses `text` into `out`. On failure `error` says where ("JSON syntax error at byte 12: ...",
    // "nested deeper than 128 levels at byte 4096") and `out` is null.
    static bool parse(const std::string& text, nlohmann::json& out, std::string& error);
    // Whether `value` is, or holds at any depth, a number that was too large for a double. Such a
    // value must not be written back: it would dump as null.
    static bool holdsHugeNumber(const nlohmann::json& value);

    // ---- values -----------------------------------------------------------------------------------
    // "a string", "an integer", "a number", "a bool", "an array", "an object" or "null", for log lines.
    static const char* kindOf(const nlohmann::json& value);

    enum class Result { Ok, WrongKind, OutOfRange };
    // An integer in [low, high]. Floats are the wrong kind, even 3.0.
    static Result toInt64(const nlohmann::json& value, int64_t low, int64_t high, int64_t& out);
    static Result toInt(const nlohmann::json& value, int low, int high, int& out);
    // Any finite number (integer or not) in [low, high], as a float or a double.
    static Result toFloat(const nlohmann::json& value, double low, double high, float& out);
    static Result toDouble(const nlohmann::json& value, double low, double high, double& out);
    // The member `key` of `object` when it is a string, else `fallback` (never throws).
    static std::string stringOr(const nlohmann::json& object, const char* key, const std::string& fallback);
    // "expected an integer in -1000000..1000000, found a number (2.5)": the message for a result.
    static std::string problem(Result result, const nlohmann::json& value, const std::string& expected);
};

}  // namespace engine

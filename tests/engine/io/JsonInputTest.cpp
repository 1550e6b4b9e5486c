// JSON from outside: deep nesting refused before it is built, numbers range-checked before they
// are converted, and messages that say what was expected and what was found.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/io/JsonInput.h"

using engine::JsonInput;

namespace {

TEST(JsonInputParse, DeepNestingAndSyntaxErrorsAreRefusedWithTheirPlace) {
    nlohmann::json out;
    std::string error;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(JsonInput::parse(deep, out, error));
    EXPECT_EQ(error, "nested deeper than 128 levels at byte 128");
    EXPECT_TRUE(out.is_null());
    // Brackets inside strings do not count; the limit itself is fine.
    const std::string atLimit = std::string(128, '[') + "\"[[[[\\\"{{{{\"" + std::string(128, ']');
    EXPECT_TRUE(JsonInput::parse(atLimit, out, error)) << error;
    EXPECT_FALSE(JsonInput::parse("{\"format\": ", out, error));
    EXPECT_EQ(error.rfind("JSON syntax error at byte 12", 0), 0u) << error;
}

TEST(JsonInputParse, ANumberTooLargeForADoubleLosesOnlyThatValue) {
    nlohmann::json out;
    std::string error;
    const std::string digits(400, '9');
    const std::string text = "{\"a\": 1e400, \"b\": [1, -1e999, " + digits + ", 2.5e3, 1e-400], \"c\": \"1e400\", \"d\": 7}";
    ASSERT_TRUE(JsonInput::parse(text, out, error)) << error;
    EXPECT_EQ(out["a"].get<double>(), INFINITY);
    EXPECT_EQ(out["b"][1].get<double>(), -INFINITY);
    EXPECT_EQ(out["b"][2].get<double>(), INFINITY);
    EXPECT_EQ(out["b"][3].get<double>(), 2500);
    EXPECT_EQ(out["b"][4].get<double>(), 0) << "too small is only rounded";
    EXPECT_EQ(out["c"], "1e400") << "a string is not a number";
    EXPECT_EQ(out["d"], 7);
    EXPECT_TRUE(JsonInput::holdsHugeNumber(out["b"]));
    EXPECT_FALSE(JsonInput::holdsHugeNumber(out["c"]));
    EXPECT_EQ(JsonInput::problem(JsonInput::Result::OutOfRange, out["a"], "a float"),
              "expected a float, found a number too large for a double (out of range)");
    // A huge number never makes a broken document valid, and syntax errors after one keep their byte.
    EXPECT_FALSE(JsonInput::parse("{1e400: 5}", out, error));
    EXPECT_FALSE(JsonInput::parse("[1e400, 1e400,, 3]", out, error));
    EXPECT_EQ(error.rfind("JSON syntax error at byte 15", 0), 0u) << error;
}

TEST(JsonInputValues, NumbersAreRangeCheckedBeforeTheyAreConverted) {
    using R = JsonInput::Result;
    struct Case {
        const char* json;
        R asInt;     // as an int in -1000..1000
        R asFloat;   // as a float in -1e6..1e6
    };
    const Case cases[] = {
        {"12", R::Ok, R::Ok},
        {"-1000", R::Ok, R::Ok},
        {"-2147483648", R::OutOfRange, R::OutOfRange},
        {"18446744073709551615", R::OutOfRange, R::OutOfRange},
        {"1e300", R::WrongKind, R::OutOfRange},
        {"2.5", R::WrongKind, R::Ok},
        {"\"12\"", R::WrongKind, R::WrongKind},
        {"true", R::WrongKind, R::WrongKind},
        {"null", R::WrongKind, R::WrongKind},
        // Too large for a double: refused as out of range whatever was asked.
        {"1e400", R::OutOfRange, R::OutOfRange},
        {"-1E+400", R::OutOfRange, R::OutOfRange},
    };
    for (const Case& c : cases) {
        nlohmann::json value;
        std::string error;
        ASSERT_TRUE(JsonInput::parse(c.json, value, error)) << c.json << ": " << error;
        int i = 7;
        float f = 7;
        EXPECT_EQ(JsonInput::toInt(value, -1000, 1000, i), c.asInt) << c.json;
        EXPECT_EQ(JsonInput::toFloat(value, -1e6, 1e6, f), c.asFloat) << c.json;
        if (c.asInt != R::Ok) {
            EXPECT_EQ(i, 7) << c.json << ": a refused value leaves the default";
        }
    }
    // Floats as wide as a float goes, no further.
    float f = 0;
    EXPECT_EQ(JsonInput::toFloat(nlohmann::json(1e39), -INFINITY, INFINITY, f), R::OutOfRange);
    EXPECT_EQ(JsonInput::problem(R::WrongKind, nlohmann::json(true), "a string"), "expected a string, found a bool (true)");
    EXPECT_EQ(JsonInput::problem(R::OutOfRange, nlohmann::json(5000), "an integer in 0..10"),
              "expected an integer in 0..10, found 5000 (out of range)");
    EXPECT_EQ(JsonInput::stringOr(nlohmann::json::parse(R"({"name": 5})"), "name", "none"), "none");
}

}  // namespace

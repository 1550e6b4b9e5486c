// XML property lists (the format of language tables and particle definitions), read into a tree
// of values: dict, array, string, integer, real, true/false, data (base64) and date (kept as text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
public:
    enum class Type { Null, Dict, Array, String, Integer, Real, Boolean, Data, Date };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeDict(Dict d);
    static PlistValue makeArray(Array a);
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t i);
    static PlistValue makeReal(double r);
    static PlistValue makeBoolean(bool b);
    static PlistValue makeData(std::vector<uint8_t> bytes);
    static PlistValue makeDate(std::string isoText);

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    // ---- typed access; a value of another type gives the fallback ------------------------------
    const Dict& asDict() const;    // empty dict unless a dict
    const Array& asArray() const;  // empty array unless an array
    // Strings as stored; numbers and booleans as their text ("12", "0.5", "true").
    std::string asString(const std::string& fallback = "") const;
    // Integers, reals (truncated), numeric strings and booleans convert; others give the fallback.
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    bool asBoolean(bool fallback = false) const;
    const std::vector<uint8_t>& asData() const;
    // Dict member or a Null value when missing (or not a dict).
    const PlistValue& operator[](const std::string& key) const;

private:
    Type _type = Type::Null;
    std::shared_ptr<Dict> _dict;
    std::shared_ptr<Array> _array;
    std::string _text;  // string, date
    int64_t _integer = 0;
    double _real = 0;
    bool _boolean = false;
    std::shared_ptr<std::vector<uint8_t>> _data;
};

class PropertyList {
public:
    // Parses plist XML text. On malformed input returns nullopt and puts a message naming the line
    // of the fault into `error` (if given).
    static std::optional<PlistValue> parse(const std::string& xmlText, std::string* error = nullptr);
    // Reads and parses a file by resource name (resolved through the search paths). A missing or
    // malformed file is logged once with tag "plist" and the file name, and gives nullopt.
    static std::optional<PlistValue> load(const std::string& resourceName);
};

}  // namespace engine

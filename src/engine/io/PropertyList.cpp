/*
 * Turns plist XML into a tree of values and converts those values to whatever type a caller asks
 * for. PropertyList::load finds and reads a resource, parse has tinyxml2 build the document, and
 * parseElement and parseDict call each other down through it, copying names and text into the
 * tree. A fault found during that walk travels up as a PlistError, which parse turns into a
 * message and nullopt. Afterwards the accessors answer a type they cannot convert with a fallback
 * or a shared empty object. Dicts, arrays and data sit behind shared pointers, so copying a value
 * shares them.
 */
#include "engine/io/PropertyList.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

// ---- PlistValue ---------------------------------------------------------------------------------

namespace {

// The accessors return references, so the answer for a wrong type must outlive the call; a
// function-local static does, and its initialisation is thread-safe in C++.
const PlistValue::Dict& emptyDict() {
    static const PlistValue::Dict d;
    return d;
}
const PlistValue::Array& emptyArray() {
    static const PlistValue::Array a;
    return a;
}
const std::vector<uint8_t>& emptyData() {
    static const std::vector<uint8_t> d;
    return d;
}

// The whole text is an integer (surrounding blanks allowed).
bool parseInteger(const std::string& text, int64_t& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an ERANGE left by an earlier call would make a good
    // number look out of range.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    // No digits at all (empty or blank text) leaves end at begin. Leading blanks need no loop of
    // their own because strtoll skips them.
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Anything left after the blanks refuses the whole text: "12 " gives 12, while "12px" and
    // "1.5" fail.
    if (*end != '\0') return false;
    out = value;
    return true;
}

// Finite numbers only: "inf", "nan" and 1e99999 are damage, not values (every reader would have
// to guard its maths against them).
bool parseReal(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // Overflow needs no errno check here: strtod returns an infinity for it, which isfinite
    // refuses along with a literal "inf" or "nan".
    if (end == begin || !std::isfinite(value)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return false;
    out = value;
    return true;
}

// The shortest decimal text that reads back as the same double ("0.5", not "0.50000000000000000").
std::string realText(double value) {
    char buffer[40];
    // 17 significant digits identify any double, so a finite value matches by the last round. 0.5
    // stops at precision 1; 0.25 first prints as "0.2", which reads back differently, and stops at
    // precision 2.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace

// The type and its pointer are set together, which is what lets asDict dereference _dict after
// checking only _type. The array and data makers keep the same pairing.
PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v._type = Type::Dict;
    v._dict = std::make_shared<Dict>(std::move(d));
    return v;
}

PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v._type = Type::Array;
    v._array = std::make_shared<Array>(std::move(a));
    return v;
}

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v._type = Type::String;
    v._text = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v._type = Type::Integer;
    v._integer = i;
    return v;
}

PlistValue PlistValue::makeReal(double r) {
    PlistValue v;
    v._type = Type::Real;
    v._real = r;
    return v;
}

PlistValue PlistValue::makeBoolean(bool b) {
    PlistValue v;
    v._type = Type::Boolean;
    v._boolean = b;
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v._type = Type::Data;
    v._data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return v;
}

PlistValue PlistValue::makeDate(std::string isoText) {
    PlistValue v;
    v._type = Type::Date;
    v._text = std::move(isoText);
    return v;
}

// The reference points into the shared dict, so it stays valid only while some copy of this value
// is alive.
const PlistValue::Dict& PlistValue::asDict() const { return _type == Type::Dict ? *_dict : emptyDict(); }

const PlistValue::Array& PlistValue::asArray() const { return _type == Type::Array ? *_array : emptyArray(); }

std::string PlistValue::asString(const std::string& fallback) const {
    switch (_type) {
        case Type::String:
        case Type::Date: return _text;
        case Type::Integer: return std::to_string(_integer);
        case Type::Real: return realText(_real);
        case Type::Boolean: return _boolean ? "true" : "false";
        default: return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    // A real beyond 64 bits has no integer (converting it would be undefined behaviour).
    auto truncated = [fallback](double r) {
        // The limit lies just under 2^63 (about 9.223e18), so the cast cannot overflow. It drops
        // the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        return std::isfinite(r) && std::fabs(r) < 9.2e18 ? static_cast<int64_t>(r) : fallback;
    };
    switch (_type) {
        case Type::Integer: return _integer;
        case Type::Real: return truncated(_real);
        case Type::Boolean: return _boolean ? 1 : 0;
        case Type::String: {
            int64_t i = 0;
            // The integer reading comes first because a double holds only 53 bits exactly:
            // "9007199254740993" would come back through parseReal as 9007199254740992. Text such
            // as "2.7" fails here and is then truncated to 2.
            if (parseInteger(_text, i)) return i;
            double r = 0;
            return parseReal(_text, r) ? truncated(r) : fallback;
        }
        default: return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (_type) {
        case Type::Real: return _real;
        case Type::Integer: return static_cast<double>(_integer);
        case Type::Boolean: return _boolean ? 1.0 : 0.0;
        case Type::String: {
            double r = 0;
            return parseReal(_text, r) ? r : fallback;
        }
        default: return fallback;
    }
}

bool PlistValue::asBoolean(bool fallback) const {
    switch (_type) {
        case Type::Boolean: return _boolean;
        case Type::Integer: return _integer != 0;
        case Type::Real: return _real != 0;
        case Type::String:
            // Strings must match exactly, without trimming or other letter cases: "True" and "2"
            // give the fallback, although an Integer 2 counts as true.
            if (_text == "true" || _text == "YES" || _text == "yes" || _text == "1") return true;
            if (_text == "false" || _text == "NO" || _text == "no" || _text == "0") return false;
            return fallback;
        default: return fallback;
    }
}

const std::vector<uint8_t>& PlistValue::asData() const { return _type == Type::Data ? *_data : emptyData(); }

const PlistValue& PlistValue::operator[](const std::string& key) const {
    // One shared Null value serves every miss, so chained lookups such as v["a"]["b"] need no
    // check between steps: indexing a Null gives Null again.
    static const PlistValue null;
    if (_type != Type::Dict) return null;
    const auto it = _dict->find(key);
    return it == _dict->end() ? null : it->second;
}

// ---- PropertyList -------------------------------------------------------------------------------

namespace {

using tinyxml2::XMLElement;

// A parse failure: the line of the element at fault and what is wrong with it.
struct PlistError {
    int line;
    std::string message;
};

std::string textOf(const XMLElement* element) {
    // GetText returns null for an element without text, so <string></string> becomes an empty
    // string instead of a null pointer passed to std::string.
    const char* text = element->GetText();
    return text ? text : "";
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard base64; blanks and line breaks between the digits are allowed, padding is optional.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int digit = base64Digit(c);
        // Once a '=' has been seen, only blanks and further '=' may follow.
        if (digit < 0 || padding) return false;
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>((bits >> bitCount) & 0xFF));
        }
    }
    return true;
}

// Declared ahead because parseDict and parseElement call each other.
PlistValue parseElement(const XMLElement* element);

PlistValue parseDict(const XMLElement* element) {
    PlistValue::Dict dict;
    // Each round consumes two siblings, a key and its value. Walking by element skips comments and
    // the whitespace between tags.
    for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::string(child->Name()) != "key")
            throw PlistError{child->GetLineNum(), std::string("<") + child->Name() + "> where a <key> was expected"};
        // The value is whatever element comes next. For <key>a</key><key>b</key> the second key is
        // taken as the value of "a", and parseElement then refuses it as an unknown element.
        const XMLElement* value = child->NextSiblingElement();
        if (!value) throw PlistError{child->GetLineNum(), "key \"" + textOf(child) + "\" has no value"};
        // A repeated key overwrites the earlier entry, so the last one wins.
        dict[textOf(child)] = parseElement(value);
        // Moves onto the value so that the loop's own step lands on the next key.
        child = value;
    }
    return PlistValue::makeDict(std::move(dict));
}

PlistValue parseElement(const XMLElement* element) {
    const std::string name = element->Name();
    const int line = element->GetLineNum();
    if (name == "dict") return parseDict(element);
    if (name == "array") {
        PlistValue::Array array;
        for (const XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            array.push_back(parseElement(child));
        return PlistValue::makeArray(std::move(array));
    }
    if (name == "string") return PlistValue::makeString(textOf(element));
    if (name == "integer") {
        int64_t value = 0;
        // Empty text fails too, so <integer/> is an error and not 0.
        if (!parseInteger(textOf(element), value))
            throw PlistError{line, "\"" + textOf(element) + "\" is not an integer"};
        return PlistValue::makeInteger(value);
    }
    if (name == "real") {
        double value = 0;
        if (!parseReal(textOf(element), value)) throw PlistError{line, "\"" + textOf(element) + "\" is not a number"};
        return PlistValue::makeReal(value);
    }
    if (name == "true") return PlistValue::makeBoolean(true);
    if (name == "false") return PlistValue::makeBoolean(false);
    if (name == "data") {
        std::vector<uint8_t> bytes;
        if (!decodeBase64(textOf(element), bytes)) throw PlistError{line, "<data> is not valid base64"};
        return PlistValue::makeData(std::move(bytes));
    }
    // The date text is kept as written; its format is not checked.
    if (name == "date") return PlistValue::makeDate(textOf(element));
    throw PlistError{line, "unknown element <" + name + ">"};
}

// Remembers names, not messages: after the first report for a name, a later and different fault
// with the same name stays silent for the rest of the run.
void logOnce(const std::string& name, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    {
        // The lock covers only the set and is released before the log is written, so other threads
        // do not wait for the output.
        std::lock_guard<std::mutex> lock(mutex);
        if (!logged.insert(name).second) return;
    }
    Log::write("plist", message);
}

}  // namespace

std::optional<PlistValue> PropertyList::parse(const std::string& xmlText, std::string* error) {
    // Entities are decoded, and whitespace is kept so that blanks at the ends of a string or key
    // survive.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xmlText.c_str(), xmlText.size()) != tinyxml2::XML_SUCCESS) {
        if (error) {
            const char* detail = document.ErrorStr();
            *error = "line " + std::to_string(document.ErrorLineNum()) + ": malformed XML" +
                     (detail ? std::string(" (") + detail + ")" : std::string());
        }
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    try {
        if (!root) throw PlistError{1, "no root element"};
        // A plist file wraps one value in <plist>; a bare <dict> or <array> is accepted too.
        if (std::string(root->Name()) == "plist") {
            const XMLElement* value = root->FirstChildElement();
            if (!value) throw PlistError{root->GetLineNum(), "<plist> holds no value"};
            if (value->NextSiblingElement())
                throw PlistError{value->NextSiblingElement()->GetLineNum(), "<plist> holds more than one value"};
            return parseElement(value);
        }
        return parseElement(root);
    } catch (const PlistError& fault) {
        // `error` is written only on failure; after a success it keeps what the caller had in it.
        if (error) *error = "line " + std::to_string(fault.line) + ": " + fault.message;
        return std::nullopt;
    }
}

std::optional<PlistValue> PropertyList::load(const std::string& resourceName) {
    FileUtils* files = FileUtils::getInstance();
    // Checked before reading so that a missing file is logged with the reason the search failed,
    // not as malformed XML.
    if (files->fullPathForFilename(resourceName).empty()) {
        logOnce(resourceName, "\"" + resourceName + "\": " + files->whyNotFound(resourceName));
        return std::nullopt;
    }
    std::string error;
    std::optional<PlistValue> value = parse(files->getStringFromFile(resourceName), &error);
    if (!value) logOnce(resourceName, "\"" + resourceName + "\": " + error);
    return value;
}

}  // namespace engine

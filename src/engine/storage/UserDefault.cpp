/*
 * Keeps typed settings in memory as JSON entries of a type and a value, and writes the whole set
 * to one file when something changes. setFilePath empties the store and loads the file; getters
 * then answer from memory and fall back to the caller's default when an entry is missing or does
 * not fit. Setters share one path that skips unchanged values and writes at once, unless an open
 * Group postpones it. A file that can be neither read nor moved aside freezes the store: changes
 * stay in memory and nothing is written to that path.
 */
#include "engine/storage/UserDefault.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/JsonInput.h"
#include "engine/io/SafeFile.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kFormat = "mv-settings";
constexpr int kVersion = 1;

// Why a parsed document is not a settings file this game can read, or "" when it is one.
std::string unreadableBecause(const nlohmann::json& root) {
    if (!root.is_object()) return "not a JSON object";
    auto format = root.find("format");
    if (format == root.end() || *format != kFormat) return "\"format\" is not \"" + std::string(kFormat) + "\"";
    auto version = root.find("version");
    int found = 0;
    // Lower and upper bound are the same, so exactly one version passes; a fraction or a string
    // fails as well.
    if (version == root.end() || JsonInput::toInt(*version, kVersion, kVersion, found) != JsonInput::Result::Ok)
        return "\"version\" is not " + std::to_string(kVersion);
    auto values = root.find("values");
    if (values == root.end() || !values->is_object()) return "\"values\" is not an object";
    return "";
}

// Comparing a JSON value of another kind with a string gives false and does not throw, so "type":
// 5 is simply unknown. find depends on this check when it reads the type as a string.
bool isKnownType(const nlohmann::json& type) {
    return type == "bool" || type == "int" || type == "float" || type == "string";
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    return singleton<UserDefault>([] { return new UserDefault(); });
}

// The group depth is left alone, because Group objects still open will count it down when they
// end; zeroing it would take it below zero.
void UserDefault::resetForTests() {
    _path.clear();
    _values.clear();
    _reportedKeys.clear();
    _dirty = false;
    _frozen = false;
    _reportedWriteFailure = false;
    _groupChanged = false;
    _writes = 0;
    _beforeWrite = nullptr;
}

UserDefault::Group::Group() { ++getInstance()->_groupDepth; }

// Only the outermost Group writes. With two nested, the inner one brings the depth from 2 to 1 and
// returns, and the outer one reaches 0 and writes once, or not at all if nothing changed.
UserDefault::Group::~Group() {
    UserDefault* store = getInstance();
    if (--store->_groupDepth > 0 || !store->_groupChanged) return;
    store->_groupChanged = false;
    store->flush();
}

// Changes not yet written to the old path are dropped, not flushed. The values must be cleared
// first because load only adds entries. With an empty path the store works in memory only.
void UserDefault::setFilePath(const std::string& path) {
    _path = path;
    _values.clear();
    _reportedKeys.clear();
    _dirty = false;
    _frozen = false;
    _reportedWriteFailure = false;
    if (!_path.empty()) load();
}

void UserDefault::load() {
    std::string text;
    const SafeFile::Status status = SafeFile::read(_path, SafeFile::kMaxTextBytes, text);
    // The store is not frozen in this case, so the first change creates the file.
    if (status == SafeFile::Status::Missing) return;  // a fresh install: no file yet
    if (status == SafeFile::Status::NotRegular) {
        // A device or a FIFO at the settings path is neither read nor ever replaced.
        Log::write("settings", "\"" + _path + "\" is not a regular file; using defaults, changes live in memory only");
        _frozen = true;
        return;
    }
    nlohmann::json root;
    std::string why;
    // An empty reason is taken to mean a good document, so JsonInput::parse has to fill it
    // whenever it fails. The structure is checked only once parsing has succeeded.
    if (status == SafeFile::Status::Unreadable) why = SafeFile::explainUnreadable(_path);
    else if (status != SafeFile::Status::Ok) why = SafeFile::describe(status, SafeFile::kMaxTextBytes);
    else if (JsonInput::parse(text, root, why)) why = unreadableBecause(root);
    if (!why.empty()) {
        setAside(why);
        return;
    }
    // Entries are judged one by one, so a bad one does not cost the others. It is not kept,
    // though, and is gone from the file after the next write. Whether the value matches its type
    // is left to find.
    for (auto it = root["values"].begin(); it != root["values"].end(); ++it) {
        const nlohmann::json& entry = it.value();
        if (JsonInput::holdsHugeNumber(entry))
            Log::write("settings", "entry \"" + it.key() + "\" of \"" + _path +
                                       "\" holds a number too large to read; that entry is ignored");
        else if (entry.is_object() && entry.contains("type") && isKnownType(entry["type"]) && entry.contains("value"))
            _values[it.key()] = entry;
        else
            Log::write("settings", "entry \"" + it.key() + "\" of \"" + _path +
                                       "\" is malformed (expected {\"type\": bool|int|float|string, \"value\": ...}); ignored");
    }
}

void UserDefault::setAside(const std::string& why) {
    // Keep the unreadable file for whoever wants to look at it; start from the defaults.
    std::string aside;
    // Takes the first free number, so earlier copies are kept: with ".corrupt-1" present the next
    // is ".corrupt-2". symlink_status also sees a dangling link as taken, which the rename could
    // otherwise replace.
    for (int n = 1;; ++n) {
        aside = _path + ".corrupt-" + std::to_string(n);
        std::error_code exists;
        if (!fs::exists(fs::symlink_status(aside, exists))) break;
    }
    std::error_code moved;
    fs::rename(_path, aside, moved);
    if (moved) {
        // Cannot move it (a read-only folder): never overwrite what could not be read.
        Log::write("settings", "\"" + _path + "\" cannot be read (" + why + ") nor set aside (" + moved.message() +
                                   "); using defaults, changes live in memory only");
        _frozen = true;
        return;
    }
    Log::write("settings", "\"" + _path + "\" cannot be read (" + why + "); kept as \"" + aside + "\", using defaults");
}

std::string UserDefault::serialize() const {
    // Compact, one entry a line in key order: as small as the reader can take, and two files still
    // diff line by line. Text that is not UTF-8 is written with replacement characters, never refused.
    auto dump = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string text = "{\"format\":" + dump(kFormat) + ",\"version\":" + std::to_string(kVersion) + ",\"values\":{";
    // The separator goes before each entry and gains its comma after the first, so there is no
    // trailing comma, and an empty store still gives valid JSON.
    const char* separator = "\n";
    for (const auto& [key, entry] : _values) {
        text += separator;
        text += dump(key) + ":" + dump(entry);
        separator = ",\n";
    }
    text += "\n}}\n";
    return text;
}

// _dirty means that memory holds changes the file lacks. It is set when the text is too large or
// the write fails, and cleared by a successful write.
void UserDefault::flush() {
    if (_path.empty() || _frozen) return;
    const std::string text = serialize();
    std::string error;
    if (text.size() > SafeFile::kMaxTextBytes) {
        // What could not be read back at the next start must not replace a file that can.
        char size[32];
        // 1 << 20 is the number of bytes in a MiB, so 1572864 bytes read as "1.5 MiB".
        std::snprintf(size, sizeof size, "%.1f MiB", static_cast<double>(text.size()) / (1 << 20));
        error = std::string("the settings would take ") + size + ", more than the " +
                std::to_string(SafeFile::kMaxTextBytes >> 20) + " MiB that can be read back; the file is kept as it was";
        _dirty = true;
    } else {
        const fs::path folder = fs::path(_path).parent_path();
        std::error_code ignored;
        if (!folder.empty()) fs::create_directories(folder, ignored);  // made on the first write
        // Counts attempts, failed ones included, and the hook sees the number before the file is
        // touched.
        ++_writes;
        if (_beforeWrite) _beforeWrite(_writes);
        _dirty = !SafeFile::writeAtomically(_path, text, &error);
    }
    // Reported once per path. Later changes still try to write, but stay quiet if that fails too.
    if (_dirty && !_reportedWriteFailure) {
        _reportedWriteFailure = true;
        Log::write("settings", "cannot write \"" + _path + "\" (" + error + "); changes live in memory only");
    }
}

// The pointer leads into _values and holds only until that entry is replaced or the store is
// cleared, so the getters copy from it at once. Reading "type" and "value" from a const entry
// requires both keys to exist; load and set admit no entry without them.
const nlohmann::json* UserDefault::find(const char* key, const char* type) {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    const nlohmann::json& entry = it->second;
    const nlohmann::json& value = entry["value"];
    const std::string stored = entry["type"].get<std::string>();
    // A float may be stored as a whole number, since a file may say 3 for 3.0. The reverse does
    // not hold, and the stored type must also equal the requested one: an entry marked "int" read
    // as a float gives the default.
    const bool fits = (stored == "bool" && value.is_boolean()) || (stored == "int" && value.is_number_integer()) ||
                      (stored == "float" && value.is_number()) || (stored == "string" && value.is_string());
    if (fits && stored == type) return &value;
    // insert reports true only for a key not seen before, so a getter called every frame logs its
    // problem once.
    if (_reportedKeys.insert(key).second) {
        const std::string found = fits ? "a " + stored : std::string(JsonInput::kindOf(value)) + " marked " + stored;
        report(key, std::string("expected a ") + type + ", found " + found);
    }
    return nullptr;
}

void UserDefault::report(const char* key, const std::string& problem) {
    Log::write("settings", std::string("\"") + key + "\": " + problem + "; using the default");
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const nlohmann::json* v = find(key, "bool");
    return v ? v->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const nlohmann::json* v = find(key, "int");
    int value = defaultValue;
    // find accepts integers of any size, so 3000000000 gets this far and is refused here. Without
    // an entry the conversion is skipped and value is still the default.
    if (v && JsonInput::toInt(*v, INT32_MIN, INT32_MAX, value) != JsonInput::Result::Ok) {
        if (_reportedKeys.insert(key).second) report(key, "expected a 32-bit int, found " + v->dump());
        return defaultValue;
    }
    return value;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const nlohmann::json* v = find(key, "float");
    float value = defaultValue;
    // Infinite bounds set no range of their own, so only what toFloat itself refuses leads to the
    // default.
    if (v && JsonInput::toFloat(*v, -INFINITY, INFINITY, value) != JsonInput::Result::Ok) {
        if (_reportedKeys.insert(key).second) report(key, "expected a float, found " + v->dump());
        return defaultValue;
    }
    return value;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const nlohmann::json* v = find(key, "string");
    return v ? v->get<std::string>() : defaultValue;
}

// The new value is in memory before any write, so getters see it even when the file cannot be
// written.
void UserDefault::set(const char* key, const char* type, nlohmann::json value) {
    nlohmann::json entry = {{"type", type}, {"value", std::move(value)}};
    auto it = _values.find(key);
    // Callers often rewrite a whole set of flags after one change; unchanged values need no new file.
    if (it != _values.end() && it->second == entry && !_dirty) return;
    _values[key] = std::move(entry);
    // The replaced entry may have been reported; forgetting that lets a new mismatch be logged.
    _reportedKeys.erase(key);
    if (_groupDepth > 0) _groupChanged = true;  // written once, when the outermost Group ends
    else flush();
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, "bool", value); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, "int", value); }
// JSON numbers are doubles here, which hold every finite float exactly, so the value comes back
// unchanged.
void UserDefault::setFloatForKey(const char* key, float value) { set(key, "float", value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, "string", value); }

}  // namespace engine

#include "engine/storage/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kFormat = "mv-settings";

// Replaces `path` with `text` so that a crash at any moment leaves the old or the new file: the
// text goes to a temporary file in the same folder (same file system, so rename is atomic), is
// synced to disk, then renamed over the old file; the folder is synced so the rename itself lasts.
bool writeAtomically(const std::string& path, const std::string& text) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) fs::create_directories(folder, ignored);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    return singleton<UserDefault>([] { return new UserDefault(); });
}

void UserDefault::resetForTests() {
    _path.clear();
    _values.clear();
    _reportedKeys.clear();
    _dirty = false;
    _reportedWriteFailure = false;
}

void UserDefault::setFilePath(const std::string& path) {
    _path = path;
    _values.clear();
    _reportedKeys.clear();
    _dirty = false;
    _reportedWriteFailure = false;
    if (!_path.empty()) load();
}

void UserDefault::load() {
    std::ifstream in(_path, std::ios::binary);
    if (!in) return;  // a fresh install: no file yet
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    const bool valid = !root.is_discarded() && root.is_object() && root.value("format", "") == kFormat &&
                       root.contains("values") && root["values"].is_object();
    if (!valid) {
        // Keep the unreadable file for whoever wants to look at it; start from the defaults.
        std::string aside;
        for (int n = 1;; ++n) {
            aside = _path + ".corrupt-" + std::to_string(n);
            std::error_code exists;
            if (!fs::exists(aside, exists)) break;
        }
        std::error_code moved;
        fs::rename(_path, aside, moved);
        Log::write("settings", "\"" + _path + "\" cannot be read; kept as \"" + aside + "\", using defaults");
        return;
    }
    for (auto it = root["values"].begin(); it != root["values"].end(); ++it) {
        const nlohmann::json& entry = it.value();
        if (entry.is_object() && entry.contains("type") && entry["type"].is_string() && entry.contains("value"))
            _values[it.key()] = entry;
        else
            Log::write("settings", "entry \"" + it.key() + "\" of \"" + _path + "\" is malformed; ignored");
    }
}

void UserDefault::flush() {
    if (_path.empty()) return;
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, entry] : _values) values[key] = entry;
    const nlohmann::json root = {{"format", kFormat}, {"version", 1}, {"values", values}};
    _dirty = !writeAtomically(_path, root.dump(2) + "\n");
    if (_dirty && !_reportedWriteFailure) {
        _reportedWriteFailure = true;
        Log::write("settings", "cannot write \"" + _path + "\" (" + std::strerror(errno) +
                                   "); changes live in memory only");
    }
}

const nlohmann::json* UserDefault::find(const char* key, const char* type) {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    const nlohmann::json& entry = it->second;
    const nlohmann::json& value = entry["value"];
    const std::string stored = entry["type"].get<std::string>();
    const bool fits = stored == type &&
                      ((stored == "bool" && value.is_boolean()) || (stored == "int" && value.is_number_integer()) ||
                       (stored == "float" && value.is_number()) || (stored == "string" && value.is_string()));
    if (fits) return &value;
    if (_reportedKeys.insert(key).second)
        Log::write("settings", std::string("\"") + key + "\" holds a " + stored + ", not a " + type + "; using the default");
    return nullptr;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const nlohmann::json* v = find(key, "bool");
    return v ? v->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const nlohmann::json* v = find(key, "int");
    if (!v) return defaultValue;
    const long long value = v->get<long long>();
    return value < INT32_MIN || value > INT32_MAX ? defaultValue : static_cast<int>(value);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const nlohmann::json* v = find(key, "float");
    return v ? v->get<float>() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const nlohmann::json* v = find(key, "string");
    return v ? v->get<std::string>() : defaultValue;
}

void UserDefault::set(const char* key, const char* type, nlohmann::json value) {
    nlohmann::json entry = {{"type", type}, {"value", std::move(value)}};
    auto it = _values.find(key);
    // The shop rewrites every bought flag after each purchase; unchanged values need no new file.
    if (it != _values.end() && it->second == entry && !_dirty) return;
    _values[key] = std::move(entry);
    _reportedKeys.erase(key);
    flush();
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, "bool", value); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, "int", value); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, "float", value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, "string", value); }

}  // namespace engine

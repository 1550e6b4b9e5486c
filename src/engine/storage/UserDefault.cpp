#include "engine/storage/UserDefault.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
constexpr const char* kFormat = "mv-settings";

bool writeAtomically(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced && std::rename(temp.c_str(), path.c_str()) == 0;
}
}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

void UserDefault::resetForTests() {
    _path.clear();
    _values.clear();
    _reportedKeys.clear();
}

void UserDefault::setFilePath(const std::string& path) {
    _path = path;
    _values.clear();
    _reportedKeys.clear();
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
    if (!writeAtomically(_path, root.dump(2) + "\n"))
        Log::write("settings", "cannot write \"" + _path + "\"; the change lives in memory only");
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
    _values[key] = {{"type", type}, {"value", std::move(value)}};
    _reportedKeys.erase(key);
    flush();
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, "bool", value); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, "int", value); }
void UserDefault::setFloatForKey(const char* key, float value) { set(key, "float", value); }
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, "string", value); }

}  // namespace engine

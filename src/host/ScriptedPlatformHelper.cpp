/*
 * Answers platform calls from a table of method names and keeps a log of the calls. The table is
 * filled one method at a time or replaced whole from JSON; hasMethod and callStatic look names up
 * in it and ignore the signature. Only callStatic adds to the log, so asking whether a method
 * exists leaves no trace.
 */
#include "host/ScriptedPlatformHelper.h"

#include <algorithm>

#include "engine/base/Telemetry.h"
#include "engine/io/JsonInput.h"
#include "engine/io/SafeFile.h"

void ScriptedPlatformHelper::setMethod(const std::string& name, const std::string& answer) {
    _methods[name] = answer;
}

void ScriptedPlatformHelper::removeMethod(const std::string& name) { _methods.erase(name); }

bool ScriptedPlatformHelper::loadJson(const std::string& text, std::string& error) {
    nlohmann::json doc;
    std::string why;
    if (!engine::JsonInput::parse(text, doc, why)) {
        error = "not valid JSON (" + why + ")";
        return false;
    }
    if (!doc.is_object()) {
        error = "expected an object of method names";
        return false;
    }
    // Filled aside and moved in at the end, so a bad entry halfway leaves the old table whole.
    // Methods set earlier and not listed in the JSON are dropped.
    std::map<std::string, std::string> methods;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_null()) {
            methods[it.key()] = "";
        } else if (it.value().is_string()) {
            methods[it.key()] = it.value().get<std::string>();
        } else {
            error = "method \"" + it.key() + "\" must map to a string or null, found " + engine::JsonInput::kindOf(it.value());
            return false;
        }
    }
    _methods = std::move(methods);
    return true;
}

bool ScriptedPlatformHelper::loadFile(const std::string& path, std::string& error) {
    std::string text;
    const engine::SafeFile::Status status = engine::SafeFile::read(path, engine::SafeFile::kMaxTextBytes, text);
    if (status != engine::SafeFile::Status::Ok) {
        error = "cannot read " + path + ": " + engine::SafeFile::describe(status, engine::SafeFile::kMaxTextBytes);
        return false;
    }
    if (!loadJson(text, error)) {
        // loadJson knows nothing of the file, so its path is put in front here.
        error = path + ": " + error;
        return false;
    }
    return true;
}

int ScriptedPlatformHelper::callCount(const std::string& name) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), name));
}

bool ScriptedPlatformHelper::hasMethod(const std::string& name, const std::string&) {
    return _methods.count(name) != 0;
}

std::optional<std::string> ScriptedPlatformHelper::callStatic(const std::string& name, const std::string&) {
    // Logged before the lookup, so that a call of an absent method is counted too.
    _calls.push_back(name);
    engine::Telemetry::record("call", name);
    auto it = _methods.find(name);
    // No value means the method is absent; a method with an empty answer returns an empty string
    // instead.
    if (it == _methods.end()) return std::nullopt;
    return it->second;
}

// A platform helper whose methods and answers are set by a test or a JSON file, and which
// remembers every call. The headless host and the game tests use it in place of the device.
//
// A method listed here exists whatever signature is asked for; its answer is the text the game
// receives from a "()Ljava/lang/String;" method (and is ignored for "()V" methods). Every call,
// of a present or an absent method, is appended to calls() and recorded as the event
// ("call", name) through engine::Telemetry, so the headless log shows it with its virtual time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PlatformHelper.h"

class ScriptedPlatformHelper : public PlatformHelper {
public:
    ScriptedPlatformHelper() = default;

    // ---- configuration ------------------------------------------------------------------------
    // Makes `name` exist; `answer` is what a string method returns ("" for void methods).
    void setMethod(const std::string& name, const std::string& answer = "");
    void removeMethod(const std::string& name);
    // Reads {"name": "answer" | null, ...}: a listed method exists, null for a void method.
    // On malformed JSON returns false and sets `error` to a message; the helper is left unchanged.
    bool loadJson(const std::string& text, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    // ---- what the game did --------------------------------------------------------------------
    // Names of every call, in order, whether or not the method exists.
    const std::vector<std::string>& calls() const { return _calls; }
    int callCount(const std::string& name) const;
    void clearCalls() { _calls.clear(); }

    // ---- PlatformHelper -----------------------------------------------------------------------
    bool hasMethod(const std::string& name, const std::string& signature) override;
    std::optional<std::string> callStatic(const std::string& name, const std::string& signature) override;

private:
    std::map<std::string, std::string> _methods;
    std::vector<std::string> _calls;
};

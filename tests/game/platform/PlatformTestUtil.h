// Small helpers shared by the tests of the platform views, the shell screens and the coins.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace platformtest {

// A settings file holding the given int values, as the game stores them.
inline std::string settingsWith(const std::vector<std::pair<std::string, int>>& values) {
    nlohmann::json file = {{"format", "mv-settings"}, {"version", 1}, {"values", nlohmann::json::object()}};
    for (const auto& [key, value] : values) file["values"][key] = {{"type", "int"}, {"value", value}};
    return file.dump();
}

// The virtual times of every switch to `target`.
inline std::vector<double> switchesTo(GameHarness& game, CURRENTSCENE target) {
    std::vector<double> times;
    for (const auto& event : game.events())
        if (event.contains("scene") && event["scene"] == target) times.push_back(event["t"].get<double>());
    return times;
}

// The virtual times at which an effect whose file name contains `file` started.
inline std::vector<double> effectTimes(GameHarness& game, const std::string& file) {
    std::vector<double> times;
    for (const auto& sound : game.sounds("effect"))
        if (sound.value("file", "").find(file) != std::string::npos) times.push_back(sound["t"].get<double>());
    return times;
}

// Ends the logo at once (the advert failed) and runs until the home screen's intro has played.
inline void reachHome(GameHarness& game) {
    game.platformCallback("onOpenFail");
    game.wait(1 + 1.3 + 1.5 + 1.0 + 0.2);
}

}  // namespace platformtest

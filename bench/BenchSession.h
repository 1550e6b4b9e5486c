// Start-up shared by the benchmarks that measure the real game: a quiet game (no log lines, no kept
// events, no platform methods) at a window size, played past the logo to the home screen.
#pragma once

#include <string>

#include "engine/base/Log.h"
#include "host/GameSession.h"

inline void startAtHome(GameSession& session, int width, int height) {
    engine::Log::setSink([](const std::string&, const std::string&) {});
    SessionConfig config;
    config.width = width;
    config.height = height;
    config.resourceDir = MV_RESOURCE_DIR;
    config.keepEvents = false;
    session.start(config, nullptr);
    session.wait(12.5);  // past the logo to the home screen
}

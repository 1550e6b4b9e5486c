// Start-up shared by the benchmarks that measure the real game: a quiet game (no log lines, no kept
// events, no platform methods) at a window size, played past the logo to the home screen.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "host/GameSession.h"

// `helper` answers the platform methods (null: none exist).
inline void startAtHome(GameSession& session, int width, int height, std::unique_ptr<PlatformHelper> helper = nullptr) {
    engine::Log::setSink([](const std::string&, const std::string&) {});
    SessionConfig config;
    config.width = width;
    config.height = height;
    config.resourceDir = MV_RESOURCE_DIR;
    config.keepEvents = false;
    session.start(config, std::move(helper));
    session.wait(12.5);  // past the logo to the home screen
}

// Screenshots of the end-to-end play-throughs: they go to $MV_SHOT_DIR, or to "mv-e2e-shots" in the
// temporary folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace e2eshots {

inline std::string shotPath(const std::string& name) {
    const char* dir = std::getenv("MV_SHOT_DIR");
    std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "mv-e2e-shots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// The current frame, written as `name` in the shot folder.
inline void shot(GameHarness& game, const std::string& name) {
    ASSERT_TRUE(game.script("shot " + shotPath(name)));
}

}  // namespace e2eshots

// A settings folder of its own for a run that is given no --data folder (a headless run, a replay
// in the window), so every such run starts as a first start and leaves the player's settings alone.
// It lives in one parent folder named after the game, as "<pid>-XXXXXX" in the system's temporary
// folder, and is removed with the object: a run that is killed cannot remove its own, so each new
// one first removes those whose process is gone.
#pragma once

#include <string>

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // "" when no folder could be made.
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

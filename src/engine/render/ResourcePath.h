// How the renderer finds the files it reads: a resource name goes through the engine's search
// paths; a name that no search path knows is tried as a file system path as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The path a picture or definition file is read from, or "" when it exists nowhere.
std::string resolveResourcePath(const std::string& name);
// The file's bytes, or empty when it cannot be read.
std::vector<uint8_t> readResourceFile(const std::string& name);

}  // namespace engine

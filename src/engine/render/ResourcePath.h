// How the renderer finds the files it reads: a resource name goes through the engine's search
// paths (FileUtils), an absolute path is taken as it is; a name FileUtils refuses is not opened.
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

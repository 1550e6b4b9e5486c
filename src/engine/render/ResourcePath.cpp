#include "engine/render/ResourcePath.h"

#include <fstream>
#include <iterator>

#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
bool isReadableFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.good();
}
}  // namespace

std::string resolveResourcePath(const std::string& name) {
    if (name.empty()) return "";
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (!full.empty()) return full;
    return isReadableFile(name) ? name : std::string();
}

std::vector<uint8_t> readResourceFile(const std::string& name) {
    const std::string path = resolveResourcePath(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine

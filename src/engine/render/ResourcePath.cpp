/*
 * Both functions forward to the shared FileUtils instance, which does the lookup and the reading;
 * no result is kept here.
 */
#include "engine/render/ResourcePath.h"

#include "engine/storage/FileUtils.h"

namespace engine {

std::string resolveResourcePath(const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); }

std::vector<uint8_t> readResourceFile(const std::string& name) { return FileUtils::getInstance()->getDataFromFile(name); }

}  // namespace engine

// Textures by resolved file path, shared by every sprite that shows the same picture.
//
// The cache holds one reference per texture; Director::purgeCachedData() drops the textures
// nobody else holds (the screen switch purges between screens). A name that cannot be loaded is
// logged once and gives null. A picture is read and its size taken at once; its pixels are decoded
// on a worker and taken at their first use (see Texture2D), so building a screen does not wait for
// its pictures. A file whose header is good but whose data is not gives a transparent texture of
// that size, logged once when first drawn.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture by resource name; loaded on first use. Null (and one log line per
    // name) when the file is missing or not a picture. Valid while the cache or a sprite holds it.
    Texture2D* addImage(const std::string& name);
    // The cached texture for a name, or null; never loads.
    Texture2D* getTextureForKey(const std::string& name) const;
    // Drops textures whose only reference is the cache's.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> _textures;  // by resolved path
    std::map<std::string, std::string> _pathByName;       // names already resolved
    std::set<std::string> _missing;                       // names already logged as missing
};

}  // namespace engine

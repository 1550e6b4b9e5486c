#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/ResampleCache.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!g_instance) {
        g_instance = new TextureCache();
        ResetRegistry::add([] {
            delete g_instance;
            g_instance = nullptr;
        });
        // Registered once per process: the hook looks the cache up, so a reset cache is not left
        // dangling in the director's list.
        static bool hooked = false;
        if (!hooked) {
            hooked = true;
            Director::getInstance()->addPurgeHook([] {
                if (g_instance) g_instance->removeUnusedTextures();
                // The next screen draws its pictures at its own places and scales: the samples
                // of the screen left behind would only wait for the budget to push them out.
                ResampleCache::instance().clear();
            });
        }
    }
    return g_instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    // Names seen before skip the file system: sprites swap pictures every few frames.
    auto known = _pathByName.find(name);
    if (known != _pathByName.end()) {
        auto hit = _textures.find(known->second);
        if (hit != _textures.end()) return hit->second.get();
    }
    const std::string path = resolveResourcePath(name);
    if (path.empty()) {
        if (_missing.insert(name).second) Log::write("png", "missing picture \"" + name + "\" (" + FileUtils::getInstance()->whyNotFound(name) + ")");
        return nullptr;
    }
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second.get();
    if (_missing.count(name)) return nullptr;

    Texture2D* texture = nullptr;
    std::vector<uint8_t> bytes = readResourceFile(path);
    int width = 0, height = 0;
    if (Image::readPngSize(bytes.data(), bytes.size(), width, height)) {
        // The size is all a sprite needs now; the pixels are decoded on a worker until first drawn.
        texture = new Texture2D();
        texture->initPending(width, height, PictureDecoder::decode(std::move(bytes)), path);
        texture->autorelease();
    } else {
        Image* image = Image::create();
        if (!image->initWithImageFile(path)) {  // logs why itself
            _missing.insert(name);
            return nullptr;
        }
        texture = Texture2D::createWithImage(image);
        if (!texture) return nullptr;
    }
    texture->setPath(path);
    _textures[path] = texture;
    _pathByName[name] = path;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(resolveResourcePath(name));
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // Autoreleased-but-pending references would count too; the purge runs between frames.
        if (it->second->getReferenceCount() == 1) it = _textures.erase(it);
        else ++it;
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _pathByName.clear();
}

}  // namespace engine

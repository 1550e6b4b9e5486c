/*
 * Keeps the images that painting works on and decides which pixels a pass may touch. Images are
 * found by path in a cache and loaded on the first miss. The passes turn points into byte offsets
 * here, and what they write is reported back as a box on the cache entry of the canvas. That box
 * grows until it is cleared, so it can cover the writes of several passes.
 */
#include "painting/DrawImageManager.h"

#include <algorithm>

using engine::Image;

void DrawImageIcon::addDirty(int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    // An empty box is replaced, not merged: its zeros would otherwise stretch the union to the top
    // left corner.
    if (!hasDirty()) {
        dirtyX0 = x0, dirtyY0 = y0, dirtyX1 = x1, dirtyY1 = y1;
        return;
    }
    dirtyX0 = std::min(dirtyX0, x0);
    dirtyY0 = std::min(dirtyY0, y0);
    dirtyX1 = std::max(dirtyX1, x1);
    dirtyY1 = std::max(dirtyY1, y1);
}

void DrawImageIcon::setAllDirty() {
    clearDirty();
    if (image) addDirty(0, 0, image->getWidth(), image->getHeight());
}

// ---- caches ---------------------------------------------------------------------------------------

Image* DrawImageManager::findOrLoad(std::vector<DrawImageIcon>& cache, const std::string& path) {
    for (DrawImageIcon& icon : cache)
        if (icon.path == path) return icon.image.get();
    // A failed load leaves the image empty (and logs it once, here): it stays cached, so a missing
    // file is neither reloaded nor logged again on every move of the finger.
    auto* image = new Image();
    image->initWithImageFile(path);
    DrawImageIcon icon;
    icon.path = path;
    icon.image = image;
    // The entry's RefPtr holds its own reference, so giving up the one from new leaves the cache
    // as owner.
    image->release();
    cache.push_back(std::move(icon));
    return cache.back().image.get();
}

Image* DrawImageManager::getInitImageIcon(const std::string& path) { return findOrLoad(_initIcons, path); }

Image* DrawImageManager::getDrawImageIcon(const std::string& path) { return findOrLoad(_drawIcons, path); }

// ---- pixels ---------------------------------------------------------------------------------------

long DrawImageManager::pixelOffset(int x, int y) const {
    const Image* canvas = getInitImage();
    const Image* source = getDrawImage();
    if (!canvas || !source) return -1;
    const long w = canvas->getWidth(), h = canvas->getHeight();
    if (x < 0 || x > w - 1 || y < 0 || y > h) return -1;
    // For a 10 x 20 canvas, (3, 20) gives byte 12, in the top row, while (3, 0) gives 812, past
    // the 800 bytes there are, and is turned away by the limit.
    const long offset = ((h - y) * w + x) * 4;
    const long limit = static_cast<long>(std::min(canvas->getDataLen(), source->getDataLen()));
    return offset < limit ? offset : -1;
}

bool DrawImageManager::clipToCanvas(const DrawRect& rect, Clip& clip) const {
    const Image* canvas = getInitImage();
    if (!canvas || !getDrawImage()) return false;
    // Row 0 would be the row below the picture (offset = length), so y starts at 1.
    clip.minX = std::max(rect.minX, 0);
    clip.maxX = std::min(rect.maxX, canvas->getWidth() - 1);
    clip.minY = std::max(rect.minY, 1);
    clip.maxY = std::min(rect.maxY, canvas->getHeight());
    return clip.minX <= clip.maxX && clip.minY <= clip.maxY;
}

bool DrawImageManager::insideDisc(const DrawRect& rect, int x, int y) const {
    const float dx = static_cast<float>(x - rect.centerX);
    const float dy = static_cast<float>(y - rect.centerY);
    const float r = static_cast<float>(getRadius());
    // The strict comparison means a disc of radius 0 has no pixels, not even its centre.
    return dx * dx + dy * dy < r * r;
}

DrawImageIcon* DrawImageManager::currentInitIcon() {
    const Image* canvas = getInitImage();
    for (DrawImageIcon& icon : _initIcons)
        if (icon.image.get() == canvas) return &icon;
    return nullptr;
}

void DrawImageManager::markWritten(int x0, int y0, int x1, int y1) {
    _changed = true;
    if (DrawImageIcon* icon = currentInitIcon()) icon->addDirty(x0, y0, x1, y1);
}

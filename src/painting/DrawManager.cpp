/*
 * Turns finger moves into painted pixels and brings them to the sprite. A paint step selects the
 * images and brush, converts the last and new points to the sprite's node space, fills _drawRects,
 * runs the pass for the draw type and empties the list again. The pass leaves its result in
 * _changed, which together with the step counter decides whether the texture is rebuilt. The
 * rebuild relies on the content id and dirty box of the canvas's cache entry, so reloading a
 * canvas has to mark it dirty as well.
 */
#include "painting/DrawManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Truncation toward zero, held to the int range so a far-off point cannot overflow.
int truncToInt(float v) {
    // 2147483520 is the largest float below 2^31; converting anything beyond the int range would
    // be undefined behaviour.
    if (v >= 2147483520.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

bool isFinite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

DrawManager* DrawManager::getInstance() {
    // The lambda sits inside a member function, which lets it call the private constructor.
    return singleton<DrawManager>([] { return new DrawManager(); });
}

// ---- strokes ------------------------------------------------------------------------------------

void DrawManager::onDrawBegan(const Vec2& worldPoint) { _lastPoint = worldPoint; }

void DrawManager::onDrawEnd() {}

void DrawManager::drawImage(Sprite* sprite, const Vec2& worldPoint, const std::string& initPath,
                            const std::string& drawPath, DRAWTYPE type, int radius, bool isAuto) {
    if (!sprite) return;
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    setInitImage(getInitImageIcon(initPath));
    setDrawImage(getDrawImageIcon(drawPath));
    checkSizes(initPath, drawPath);

    _drawRects.clear();
    // The last point is kept in world coordinates and converted afresh here, so both ends of the
    // move go through the sprite's present transform.
    const Vec2 from = sprite->convertToNodeSpace(_lastPoint);
    const Vec2 to = sprite->convertToNodeSpace(worldPoint);
    // A sprite whose transform cannot be inverted into numbers gives no footprint at all.
    if (isFinite(from) && isFinite(to)) decodeDrawImage(from, to);
    _lastPoint = worldPoint;
    runPass();
    _drawRects.clear();

    setDrawLockNum(getDrawLockNum() + 1);
    // The counter goes back to zero only with a rebuild. If the third step misses the canvas, the
    // count stays at 3 and the next step that writes, the fourth, triggers the rebuild at once.
    if (getDrawLockNum() >= 3 && _changed) {
        setDrawLockNum(0);
        rebuildTexture(sprite);
    }
}

void DrawManager::runPass() {
    switch (getDrawType()) {
        case DRAWTYPE_COPY: drawCopyData(); break;
        case DRAWTYPE_COVER: drawCoverData(); break;
        case DRAWTYPE_CLEAR: drawClearData(); break;
        // An unknown type runs no pass, so the flag must be cleared here; a true left from an
        // earlier step would cause a needless rebuild.
        default: _changed = false; break;
    }
}

void DrawManager::checkSizes(const std::string& initPath, const std::string& drawPath) {
    const Image* canvas = getInitImage();
    const Image* source = getDrawImage();
    if (canvas->isEmpty() || source->isEmpty()) return;
    if (canvas->getWidth() == source->getWidth() && canvas->getHeight() == source->getHeight()) return;
    // The insert fails for a pair already in the set, which limits the message to one per pair
    // instead of one per move. Image addresses can serve as keys because the caches keep their
    // images.
    if (!_mismatchLogged.insert({canvas, source}).second) return;
    Log::writef("paint", "source \"%s\" is %d x %d but canvas \"%s\" is %d x %d: painting only where both have pixels",
                drawPath.c_str(), source->getWidth(), source->getHeight(), initPath.c_str(), canvas->getWidth(),
                canvas->getHeight());
}

// ---- footprint ----------------------------------------------------------------------------------

void DrawManager::decodeDrawImage(const Vec2& from, const Vec2& to) {
    decodePointVector(to);
    if (!getIsAuto()) return;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const long nx = std::labs(static_cast<long>(truncToInt(dx)));
    const long ny = std::labs(static_cast<long>(truncToInt(dy)));
    const float r = static_cast<float>(getRadius());
    const float w = static_cast<float>(barHalfWidth(getDrawType()));
    _drawRects.reserve(_drawRects.size() + static_cast<std::size_t>(std::max(nx, ny)) + 1);
    // The longer axis is walked in whole units and the other follows the slope. A move from (0, 0)
    // to (4, 2) has nx = 4 and gives five bars, at (0, 0), (1, 0.5), (2, 1), (3, 1.5) and (4, 2).
    // In this branch nx is at least 1, so dx cannot be zero in the division.
    if (nx > ny) {
        for (long i = 0; i <= nx; ++i) {
            const float s = static_cast<float>(dx > 0 ? i : -i);
            addBar(Vec2(from.x + s, from.y + s * dy / dx), w, r);
        }
    } else {
        // Also a move of less than one unit both ways: one bar at the start point.
        for (long i = 0; i <= ny; ++i) {
            const float s = static_cast<float>(dy > 0 ? i : -i);
            // The start point is taken as it is because dy may be 0 here, and the slope formula
            // would then divide by zero.
            addBar(i == 0 ? from : Vec2(from.x + s * dx / dy, from.y + s), r, w);
        }
    }
}

void DrawManager::decodePointVector(const Vec2& p) {
    const float r = static_cast<float>(getRadius());
    addBar(p, r, r);
    // addBar has just appended the rectangle, so back() is the disc; this has to happen before any
    // bar is added.
    _drawRects.back().isDisc = true;
}

void DrawManager::decodeLineVector(const Vec2& p, bool vertical) {
    const float r = static_cast<float>(getRadius());
    const float w = static_cast<float>(barHalfWidth(getDrawType()));
    addBar(p, vertical ? r : w, vertical ? w : r);
}

void DrawManager::addBar(const Vec2& p, float halfX, float halfY) {
    DrawRect rect;
    // Each bound is truncated on its own: p.x = 20.7 with halfX = 5 gives columns 15 to 25 and
    // centre 20.
    rect.minX = truncToInt(p.x - halfX);
    rect.maxX = truncToInt(p.x + halfX);
    rect.minY = truncToInt(p.y - halfY);
    rect.maxY = truncToInt(p.y + halfY);
    rect.centerX = truncToInt(p.x);
    rect.centerY = truncToInt(p.y);
    _drawRects.push_back(rect);
}

// ---- the texture --------------------------------------------------------------------------------

void DrawManager::rebuildTexture(Sprite* sprite) {
    Image* canvas = getInitImage();
    if (!canvas || canvas->isEmpty()) return;
    DrawImageIcon* icon = currentInitIcon();
    Texture2D* shown = sprite->getTexture();
    // In place only when nobody but the sprite could see the texture change.
    if (icon && shown && icon->uploadedContent == shown->getContentId() && shown->getReferenceCount() == 1 &&
        shown->getPixelsWide() == canvas->getWidth() && shown->getPixelsHigh() == canvas->getHeight()) {
        if (icon->hasDirty())
            shown->updateWithImage(canvas, icon->dirtyX0, icon->dirtyY0, icon->dirtyX1 - icon->dirtyX0,
                                   icon->dirtyY1 - icon->dirtyY0);
        // The id is read again after the update so that the entry matches the texture as it now
        // is, and the next rebuild can work in place too.
        icon->uploadedContent = shown->getContentId();
        icon->clearDirty();
        return;
    }
    auto* texture = new Texture2D();
    if (texture->initWithImage(canvas)) {
        // The dirty box is cleared only once the new texture has been built; after a failure the
        // sprite keeps its old one and the box still holds what is not shown.
        sprite->setTexture(texture);
        if (icon) {
            icon->uploadedContent = texture->getContentId();
            icon->clearDirty();
        }
    }
    texture->release();
}

// ---- canvases -----------------------------------------------------------------------------------

void DrawManager::clearDrawImage(const std::string& initPath) { reload(initPath, initPath); }

void DrawManager::drawImageAll(const std::string& initPath, const std::string& otherPath) { reload(initPath, otherPath); }

void DrawManager::reload(const std::string& initPath, const std::string& file) {
    for (DrawImageIcon& icon : _initIcons) {
        if (icon.path != initPath) continue;
        // Loaded aside first: a file that fails now must not wipe the player's painting.
        RefPtr<Image> fresh = Image::create();
        if (!fresh->initWithImageFile(file)) {
            Log::write("paint", "canvas \"" + initPath + "\" kept as it is: cannot reload it from \"" + file + "\"");
            continue;
        }
        // The pixels are replaced inside the existing Image, so pointers to it, such as the
        // current canvas, stay valid. Equal sizes allow a plain copy of the bytes already loaded;
        // otherwise the image loads the file itself.
        Image* image = icon.image.get();
        if (fresh->getWidth() == image->getWidth() && fresh->getHeight() == image->getHeight())
            std::copy(fresh->getData(), fresh->getData() + fresh->getDataLen(), image->getData());
        else
            image->initWithImageFile(file);
        // Any pixel may now differ from the uploaded texture, so a later in-place update must take
        // the whole picture.
        icon.setAllDirty();
    }
}

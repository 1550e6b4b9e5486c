// The painting API of the makeup screens: one paint step per move of the finger, from the
// previous touch point to the new one, onto a face-part sprite showing its canvas.
//
//   DrawManager* paint = DrawManager::getInstance();
//   paint->onDrawBegan(touchPoint);                      // brush picked up
//   paint->drawImage(part, paintPoint, canvasFile, colourFile,
//                    DRAWTYPE_COPY, 50, true);           // every move
//   paint->onDrawEnd();                                  // brush put down
//   paint->clearDrawImage(canvasFile);                   // back to the unpainted canvas
//
// A paint step builds the footprint (the disc at the new point and, with IsAuto, one bar per
// whole unit of the move so that a fast finger still paints a continuous band), runs the pass of
// the DRAWTYPE over it, and every third step or later, once a pass has written pixels, shows the
// canvas on the sprite. The texture is rebuilt in place when the sprite still shows the one made
// from this canvas and nothing else holds it: only the rows and columns painted since then are
// taken anew, which shows the same pixels as a fresh texture. Canvases must change only through
// these calls for that to hold.
//
// Points are world coordinates; the footprint is in the sprite's node space, which must be its
// canvas at natural size (one unit per pixel). DrawLockNum and the last point are shared by all
// canvases and strokes and never reset. The singleton lives for the whole run.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "engine/base/Geometry.h"
#include "painting/DrawCopyManager.h"

namespace engine {
class Sprite;
}

class DrawManager final : public DrawCopyManager {
public:
    // Every field zero or empty on creation.
    static DrawManager* getInstance();

    // ---- strokes ------------------------------------------------------------------------------
    // A brush is picked up at `worldPoint`: the next paint step starts there.
    void onDrawBegan(const engine::Vec2& worldPoint);
    // One paint step from the last point to `worldPoint` on `sprite` with the canvas file
    // `initPath` and the source file `drawPath` (loaded once, then cached). Nothing happens for a
    // null sprite, not even a new last point.
    void drawImage(engine::Sprite* sprite, const engine::Vec2& worldPoint, const std::string& initPath,
                   const std::string& drawPath, DRAWTYPE type, int radius, bool isAuto);
    // The brush is put down; the stroke leaves nothing to finish.
    void onDrawEnd();
    // The previous touch point of the stroke, world coordinates.
    const engine::Vec2& getLastPoint() const { return _lastPoint; }

    // ---- canvases -----------------------------------------------------------------------------
    // Reloads the cached canvas of `initPath` from its file: the unpainted canvas again. A path
    // never loaded changes nothing. Sprites keep their texture; the caller sets the picture.
    void clearDrawImage(const std::string& initPath);
    // Reloads the cached canvas of `initPath` from the file `otherPath` instead. A file that
    // cannot be loaded leaves the canvas as it was.
    void drawImageAll(const std::string& initPath, const std::string& otherPath);

    // ---- footprint steps (node space of the sprite) -------------------------------------------
    // Appends the disc at `to` and, with IsAuto, the bars from `from` toward `to`.
    void decodeDrawImage(const engine::Vec2& from, const engine::Vec2& to);
    // Appends the disc rectangle of the brush at `p`.
    void decodePointVector(const engine::Vec2& p);
    // Appends the bar at sample `p`: across a mostly vertical move (`vertical`) it is 2 Radius + 1
    // wide and 2 w + 1 high, across a mostly horizontal one the other way round (w: barHalfWidth).
    void decodeLineVector(const engine::Vec2& p, bool vertical);
    // How far a bar reaches along the move on either side of its sample: 5 for copy, else 0.
    static int barHalfWidth(DRAWTYPE type) { return type == DRAWTYPE_COPY ? 5 : 0; }

    // Only the singleton reset of the tests destroys it.
    ~DrawManager() = default;

private:
    DrawManager() = default;

    // Appends the plain rectangle of half-sizes (halfX, halfY) around p.
    void addBar(const engine::Vec2& p, float halfX, float halfY);
    void reload(const std::string& initPath, const std::string& file);
    void runPass();
    // Shows the current canvas on the sprite (see the file comment).
    void rebuildTexture(engine::Sprite* sprite);
    void checkSizes(const std::string& initPath, const std::string& drawPath);

    engine::Vec2 _lastPoint;
    std::set<std::pair<const engine::Image*, const engine::Image*>> _mismatchLogged;
};

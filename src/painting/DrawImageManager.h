// The root of the painting classes: the two image caches, the brush settings and the stroke
// footprint that the pixel passes of the subclasses work through.
//
// A face part that can be painted is a sprite showing its canvas, an RGBA image kept here in
// memory. A stroke takes the pixels under the brush from a second image of the same size, the
// source (the finished makeup of that part in one colour), and writes them into the canvas with
// the rule of the current DRAWTYPE. Every canvas and source ever used stays in its cache for the
// whole run: the canvas cache is where painted makeup lives between strokes and screens.
//
// Pixel addressing, shared by every pass: images are 4 bytes per pixel (R, G, B, A), rows top
// first. A point is in the node space of the sprite (origin at its lower-left corner, one unit per
// image pixel). Pixel (x, y) is the byte offset ((height - y) * width + x) * 4: column x, row
// height - y from the top. It is touched only when 0 <= x <= width - 1, 0 <= y <= height and the
// offset lies inside both the canvas and the source, so y = 0 touches nothing and y = height is
// the top row.
//
// The class chain adds one pixel pass per level (DrawClearManager, DrawCoverManager,
// DrawCopyManager) up to DrawManager, the one that is created. Not a general drawing library:
// nothing here measures coverage or knows about strokes ending.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

// Which pixel pass a paint call runs (c canvas byte, d source byte, results truncated).
enum DRAWTYPE {
    DRAWTYPE_COPY = 0,   // c := d; bars reach 5 pixels along the move
    DRAWTYPE_COVER = 1,  // c := (1 - m) c + m d, m = (Radius - e) / Radius, e = distance from the centre
    DRAWTYPE_CLEAR = 2,  // c := 0.6 c + 0.4 d
};

// One rectangle of a stroke's footprint, in canvas pixels, bounds inclusive. A disc rectangle
// stands for the brush disc: only its pixels strictly inside the circle of radius Radius around
// the centre are painted. A plain rectangle (a bar filling the gap of a move) is painted whole.
struct DrawRect {
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    int32_t centerX = 0, centerY = 0;
    bool isDisc = false;
    bool operator==(const DrawRect& o) const {
        return minX == o.minX && maxX == o.maxX && minY == o.minY && maxY == o.maxY && centerX == o.centerX &&
               centerY == o.centerY && isDisc == o.isDisc;
    }
};

// An entry of an image cache: the file and the image loaded from it, owned by the cache for the
// whole run. Reloading replaces the pixels in place, so pointers to the image stay valid.
struct DrawImageIcon {
    std::string path;
    engine::RefPtr<engine::Image> image;

    // What the sprite's texture lacks of this canvas, for the rebuild that uploads only what
    // changed: the content id of the texture last built or updated from it (0: none), and the
    // rows and columns written since then (image pixels, rows top first, end exclusive).
    uint64_t uploadedContent = 0;
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    bool hasDirty() const { return dirtyX0 < dirtyX1 && dirtyY0 < dirtyY1; }
    void addDirty(int x0, int y0, int x1, int y1);
    void setAllDirty();
    void clearDirty() { dirtyX0 = dirtyY0 = dirtyX1 = dirtyY1 = 0; }
};

class DrawImageManager {
public:
    // ---- current images and brush, in slot order ----------------------------------------------
    // The images are entries of the caches (not owned here); null before the first paint call.
    virtual engine::Image* getInitImage() const { return _initImage; }
    virtual void setInitImage(engine::Image* image) { _initImage = image; }
    virtual engine::Image* getDrawImage() const { return _drawImage; }
    virtual void setDrawImage(engine::Image* image) { _drawImage = image; }
    // Fill the gap between the previous and the current touch point with bars.
    virtual bool getIsAuto() const { return _isAuto; }
    virtual void setIsAuto(bool isAuto) { _isAuto = isAuto; }
    // Brush radius in canvas pixels.
    virtual int getRadius() const { return _radius; }
    virtual void setRadius(int radius) { _radius = radius; }
    virtual DRAWTYPE getDrawType() const { return _drawType; }
    virtual void setDrawType(DRAWTYPE type) { _drawType = type; }
    // Paint calls since the sprite's texture was last rebuilt.
    virtual int getDrawLockNum() const { return _drawLockNum; }
    virtual void setDrawLockNum(int count) { _drawLockNum = count; }

    // ---- caches -------------------------------------------------------------------------------
    // The cached canvas / source for a file (exact path match); a miss loads the file and keeps
    // it. A file that cannot be loaded still gives a cached, empty image (0 x 0) that paints
    // nothing. The image lives as long as the process.
    engine::Image* getInitImageIcon(const std::string& path);
    engine::Image* getDrawImageIcon(const std::string& path);
    const std::vector<DrawImageIcon>& getInitImageIcons() const { return _initIcons; }
    const std::vector<DrawImageIcon>& getDrawImageIcons() const { return _drawIcons; }

    // ---- footprint and pass result ------------------------------------------------------------
    // The rectangles of the paint call in progress, in the order the passes take them; empty
    // between calls. The footprint steps append to it; a pass may also be run on rectangles
    // put here by hand.
    const std::vector<DrawRect>& getDrawRects() const { return _drawRects; }
    std::vector<DrawRect>& drawRects() { return _drawRects; }
    // Whether the last pixel pass wrote at least one pixel.
    bool getIsChanged() const { return _changed; }

protected:
    DrawImageManager() = default;
    ~DrawImageManager() = default;
    DrawImageManager(const DrawImageManager&) = delete;
    DrawImageManager& operator=(const DrawImageManager&) = delete;

    // The byte offset of pixel (x, y) of the current canvas when a pass may touch it, else -1.
    long pixelOffset(int x, int y) const;
    // The canvas entry of the current canvas, null when it is not from the cache.
    DrawImageIcon* currentInitIcon();
    // Records that the current canvas changed in rows [y0, y1) and columns [x0, x1) (image
    // pixels, rows top first) and sets the changed flag.
    void markWritten(int x0, int y0, int x1, int y1);
    // The inclusive range of one rectangle's pixels a pass may touch, in the rectangle's own
    // coordinates (y up); false when it touches nothing of the canvas.
    struct Clip {
        int minX, maxX, minY, maxY;
    };
    bool clipToCanvas(const DrawRect& rect, Clip& clip) const;
    // Whether (x, y) lies strictly inside the brush circle of a disc rectangle.
    bool insideDisc(const DrawRect& rect, int x, int y) const;
    // Runs rule(rect, x, y, canvasBytes, sourceBytes) on every pixel of the footprint a pass
    // touches, rectangle by rectangle in footprint order, x outer and y inner, so a pixel under
    // two rectangles gets the rule twice. Clears the changed flag first and sets it on a write.
    template <typename Rule>
    void forEachFootprintPixel(Rule rule);

    std::vector<DrawRect> _drawRects;
    std::vector<DrawImageIcon> _initIcons;
    std::vector<DrawImageIcon> _drawIcons;
    bool _changed = false;

private:
    static engine::Image* findOrLoad(std::vector<DrawImageIcon>& cache, const std::string& path);

    engine::Image* _initImage = nullptr;
    engine::Image* _drawImage = nullptr;
    bool _isAuto = false;
    int _radius = 0;
    DRAWTYPE _drawType = DRAWTYPE_COPY;
    int _drawLockNum = 0;
};

template <typename Rule>
void DrawImageManager::forEachFootprintPixel(Rule rule) {
    _changed = false;
    engine::Image* canvas = getInitImage();
    engine::Image* source = getDrawImage();
    if (!canvas || !source) return;
    uint8_t* c = canvas->getData();
    const uint8_t* d = source->getData();
    const int h = canvas->getHeight();
    for (const DrawRect& rect : _drawRects) {
        Clip clip;
        if (!clipToCanvas(rect, clip)) continue;
        int x0 = clip.maxX + 1, x1 = clip.minX - 1, y0 = clip.maxY + 1, y1 = clip.minY - 1;
        for (int x = clip.minX; x <= clip.maxX; ++x) {
            for (int y = clip.minY; y <= clip.maxY; ++y) {
                const long offset = pixelOffset(x, y);
                if (offset < 0 || (rect.isDisc && !insideDisc(rect, x, y))) continue;
                rule(rect, x, y, c + offset, d + offset);
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        if (x0 <= x1) markWritten(x0, h - y1, x1 + 1, h - y0 + 1);
    }
}

// The CPU compositor: a Canvas on a frame buffer of premultiplied a8r8g8b8 pixels, drawn with
// pixman. The window's frame, render textures and screenshots all go through it, so every picture
// is the same on every machine.
//
// Pictures are filtered bilinearly where they are scaled or rotated; a picture moved by whole
// pixels at its natural size is copied pixel for pixel. Colour tints multiply; Normal blending is
// source-over, Additive adds the (premultiplied) source to the frame.
//
// Each picture is drawn only where it can change a pixel (its rows' non-transparent spans, the
// rows a rotated quad crosses); an opaque picture's inside is copied rather than blended. A
// scaled or rotated picture drawn again the way it was drawn before is copied from the samples
// kept in ResampleCache rather than filtered again (same bytes). Large draws can be split into
// horizontal bands drawn on worker threads: every band computes exactly the pixels the
// single-threaded draw computes, so the frame's bytes do not depend on the count.
//
// Where each part lives: DrawPlan (what a picture draw changes and how), CompositeStep (one
// composite, run on a band of rows), PixelLoops (the compositor's own pixel code), RotatedSource
// (a rotated picture as the loops sample it), KeptSamples (the glue to ResampleCache),
// BandWorkers (the band threads), FrameTransform and PixelBox (placing, and boxes of pixels).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/UninitialisedVector.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelLoops.h"
#include "engine/render/PixmanHandles.h"

namespace engine {

class BandWorkers;
struct CompositeStep;
class Image;

class PixmanCanvas : public Canvas {
public:
    // What a new canvas holds: transparent pixels, or whatever the memory held, for a canvas whose
    // every pixel is drawn before it is read (a replay that fills or covers the whole frame).
    enum class Start { Transparent, Unset };
    // A frame of w x h pixels, each side clamped to 1..Image::kMaxSide.
    PixmanCanvas(int width, int height, Start start = Start::Transparent);
    // A frame drawn straight into memory it does not own (a window's own pixels): `pixels` holds
    // w x h words, rows top first without padding (1..Image::kMaxSide each way), and outlives the
    // canvas. Its pixels start as the memory holds them.
    PixmanCanvas(uint32_t* pixels, int width, int height);
    ~PixmanCanvas() override;
    PixmanCanvas(const PixmanCanvas&) = delete;
    PixmanCanvas& operator=(const PixmanCanvas&) = delete;

    // ---- Canvas -------------------------------------------------------------------------------
    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    void fillRect(const AffineTransform& toWindow, const Size& size, const Color4B& color,
                  uint8_t opacity) override;
    void drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow,
                     const Size& destSize, uint8_t opacity, const Color3B& tint,
                     BlendMode blend = BlendMode::Normal) override;

    // ---- threads ------------------------------------------------------------------------------
    // Draws of many pixels are split over `count` bands, one thread each (1..16; 1 = the calling
    // thread only). The default is 1.
    void setBandThreads(int count);
    int getBandThreads() const { return _bandCount; }
    // While off, every draw stays on the calling thread and the band threads sleep (they stay up,
    // so turning it on again costs nothing): for frames that change too little to be worth waking
    // them. On by default.
    void setBanding(bool on) { _banding = on; }
    // Draws changing fewer frame pixels than this stay on the calling thread: waking the workers
    // costs more than they would save.
    static constexpr long kBandedArea = 40000;
    // Tinted pictures reaching fewer frame pixels than this, upright or turned (particles,
    // sparkles), are drawn by TintedSprite's loop; larger upright ones by pixman.
    static constexpr long kTintedSpriteArea = kBandedArea;

    // ---- pixel loops --------------------------------------------------------------------------
    // Rotated pictures, and pictures copied 1:1 with source-over, are drawn by one of these loops
    // (Portable leaves the copies to pixman). All give the same bytes; the vector ones are only
    // faster. The default is the fastest this processor has.
    using PixelLoop = engine::PixelLoop;
    static bool hasPixelLoop(PixelLoop loop) { return PixelLoops::has(loop); }
    static PixelLoop fastestPixelLoop() { return PixelLoops::fastest(); }
    // Chooses the loop; one hasPixelLoop accepts.
    void setPixelLoop(PixelLoop loop);
    PixelLoop getPixelLoop() const { return _loop; }

    // ---- resample cache -----------------------------------------------------------------------
    // Scaled, upright pictures drawn again at the same scale and sub-pixel placement, and rotated
    // ones drawn again at the very same place, are copied from the samples kept in ResampleCache
    // instead of being filtered again; the bytes are the same. On by default; off, every draw
    // filters afresh.
    void setResampleCache(bool on) { _resampleCache = on; }
    bool usesResampleCache() const { return _resampleCache; }

    // ---- the frame ----------------------------------------------------------------------------
    // Sets every pixel to `color` (straight alpha).
    void clear(const Color4B& color);
    // Sets the pixels of `box` (canvas pixels, y up; clipped to the canvas) to `color`.
    void fillBox(const PixelBox& box, const Color4B& color);
    // Sets the pixels of `box` (as fillBox) to those of `from`, a canvas of the same size.
    void copyBox(const PixmanCanvas& from, const PixelBox& box);
    // copyBox(from, box), then the picture drawn over the box (as drawTexture, clipped to the box),
    // in one pass over the pixels, where the picture is one colour over the whole box (a popup's
    // grey layer over the kept still layers): the same bytes with one pass over the frame fewer.
    // False, and nothing done, for any other picture.
    bool copyBoxUnderColour(const PixmanCanvas& from, const PixelBox& box, const Texture2D* texture,
                            const Rect& source, const AffineTransform& toWindow, const Size& destSize,
                            uint8_t opacity, const Color3B& tint, BlendMode blend);
    // Sets every pixel from `from`: w x h premultiplied words laid out as getPixels().
    void setPixels(const uint32_t* from) { std::copy(from, from + _pixels.size(), _pixels.begin()); }
    // Premultiplied a8r8g8b8 words, rows top first; valid while the canvas lives.
    const uint32_t* getPixels() const { return _data; }
    std::vector<uint32_t> copyPixels() const { return std::vector<uint32_t>(_data, _data + size()); }
    // Whether the canvas draws into memory given to it rather than its own.
    bool drawsInto(const uint32_t* pixels) const { return _data == pixels; }
    // A straight-alpha RGBA copy, rows top first (autoreleased).
    Image* toImage() const;

private:
    // Runs the steps of one draw (`area` pixels), split into bands when that is kBandedArea or more.
    void run(const CompositeStep* steps, int count, long area);

    std::size_t size() const { return std::size_t(_width) * std::size_t(_height); }

    int _width, _height;
    UninitialisedVector<uint32_t> _pixels;  // empty when the memory is given
    uint32_t* _data;                        // the frame's pixels: _pixels' or the memory given
    PixmanImage _target;  // over _data
    int _bandCount = 1;
    bool _banding = true;
    PixelLoop _loop = fastestPixelLoop();
    bool _resampleCache = true;
    std::vector<PixmanImage> _bands;  // per band, an image over all of _data (clipped per draw)
    std::unique_ptr<BandWorkers> _workers;
};

}  // namespace engine

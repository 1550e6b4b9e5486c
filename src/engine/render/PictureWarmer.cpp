#include "engine/render/PictureWarmer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A canvas that only writes down the pictures drawn on it.
class PictureWarmer::Recorder : public Canvas {
public:
    Recorder(int width, int height, std::vector<Draw>& draws) : _width(width), _height(height), _draws(draws) {}
    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    void fillRect(const AffineTransform&, const Size&, const Color4B&, uint8_t) override {}
    void drawTexture(const Texture2D* texture, const Rect& source, const AffineTransform& toWindow, const Size& destSize,
                     uint8_t opacity, const Color3B& tint, BlendMode blend) override {
        if (!texture || opacity == 0 || !(destSize.width > 0) || !(destSize.height > 0)) return;
        Draw draw;
        draw.texture = const_cast<Texture2D*>(texture);
        draw.source = source;
        draw.toWindow = toWindow;
        draw.size = destSize;
        draw.opacity = opacity;
        draw.tint = tint;
        draw.blend = blend;
        // The picture's box in the window, clamped to it: the work of drawing it, roughly.
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const Vec2 corner : {Vec2(0, 0), Vec2(destSize.width, 0), Vec2(0, destSize.height),
                                  Vec2(destSize.width, destSize.height)}) {
            const double x = double(toWindow.a) * corner.x + double(toWindow.c) * corner.y + toWindow.tx;
            const double y = double(toWindow.b) * corner.x + double(toWindow.d) * corner.y + toWindow.ty;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
        const double w = std::clamp(x1, 0.0, double(_width)) - std::clamp(x0, 0.0, double(_width));
        const double h = std::clamp(y1, 0.0, double(_height)) - std::clamp(y0, 0.0, double(_height));
        if (w <= 0 || h <= 0) return;  // outside the window: never drawn, nothing to keep
        draw.area = long(w * h);
        const int middle = int(std::clamp((y0 + y1) / 2, 0.0, double(_height - 1)));
        draw.band = {int(std::max(x0, 0.0)), std::max(middle - 1, 0), int(std::ceil(std::min(x1, double(_width)))),
                     std::min(middle + 1, _height)};
        _draws.push_back(std::move(draw));
    }

private:
    int _width, _height;
    std::vector<Draw>& _draws;
};

PictureWarmer::PictureWarmer(Node* root, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (root) {
        Recorder recorder(width, height, _draws);
        root->visit(recorder, AffineTransform::identity(), 1.0f);
    }
    if (!_draws.empty()) _scratch = std::make_unique<PixmanCanvas>(width, height);
}

PictureWarmer::~PictureWarmer() = default;

void PictureWarmer::warm(Draw& d) {
    _scratch->pushClipBox(d.band);
    for (int twice = 0; twice < 2; ++twice)
        _scratch->drawTexture(d.texture.get(), d.source, d.toWindow, d.size, d.opacity, d.tint, d.blend);
    _scratch->popClip();
    d.warmed = true;
}

bool PictureWarmer::step(long pixels) {
    long drawn = 0;
    for (std::size_t i = _next; i < _draws.size(); ++i) {
        Draw& d = _draws[i];
        if (d.warmed) continue;
        if (drawn > 0 && drawn + d.area > pixels) break;
        // A picture the decoder's workers have not finished is left for a later step: drawing it
        // now would decode it on this thread or wait for the worker on it, inside the frame.
        if (!d.texture->isDecoded()) continue;
        warm(d);
        drawn += d.area;
    }
    // None was decoded: the first left is warmed all the same, so the warming keeps up with the
    // curtain however far behind the workers are (a picture a step, as before).
    if (drawn == 0 && _next < _draws.size()) warm(_draws[_next]);
    while (_next < _draws.size() && _draws[_next].warmed) ++_next;
    if (done()) _scratch.reset();  // the frame-sized scratch goes as soon as it is not needed
    return !done();
}

}  // namespace engine

#include "engine/render/KeptSamples.h"

#include "engine/render/PixmanHandles.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<const ResampleCache::Picture> KeptSamples::upright(const Texture2D* texture, int sx0, int sy0, int w,
                                                                   int h, uint32_t* bits, int stride,
                                                                   const pixman_transform& t, const pixman_box32_t& box,
                                                                   const pixman_box32_t& whole, int& shiftXOut,
                                                                   int& shiftYOut) {
    // Frame pixel x samples the picture at scale * x + translation (+ a constant of the scale):
    // writing translation = scale * shift + phase, it takes sample column x + shift of the
    // samples spaced `scale` apart from `phase`. Same key, same columns, same bytes.
    const int64_t sx = t.matrix[0][0], sy = t.matrix[1][1];
    if (t.matrix[0][1] != 0 || t.matrix[1][0] != 0 || sx == 0 || sy == 0 || t.matrix[2][0] != 0 ||
        t.matrix[2][1] != 0 || t.matrix[2][2] != pixman_fixed_1)
        return nullptr;
    auto split = [](int64_t translation, int64_t scale, int32_t& phase, int64_t& shift) {
        const int64_t step = scale < 0 ? -scale : scale;
        const int64_t rest = ((translation % step) + step) % step;
        phase = int32_t(rest);
        shift = (translation - rest) / scale;
        return shift > -(1 << 28) && shift < (1 << 28);
    };
    ResampleCache::Key key;
    key.content = texture->getContentId();
    key.sourceX = sx0;
    key.sourceY = sy0;
    key.sourceW = w;
    key.sourceH = h;
    key.scaleX = int32_t(sx);
    key.scaleY = int32_t(sy);
    int64_t shiftX, shiftY;
    if (!split(t.matrix[0][2], sx, key.phaseX, shiftX) || !split(t.matrix[1][2], sy, key.phaseY, shiftY)) return nullptr;
    const int shiftX32 = int(shiftX), shiftY32 = int(shiftY);
    shiftXOut = shiftX32;
    shiftYOut = shiftY32;
    bool worthMaking = false;
    ResampleCache& cache = ResampleCache::instance();
    auto found = cache.find(key, box.x1 + shiftX32, box.y1 + shiftY32, box.x2 + shiftX32, box.y2 + shiftY32,
                            worthMaking);
    if (found || !worthMaking) return found;
    // The samples of every frame pixel the picture reaches, made by the same filter with the same
    // transform as a direct draw: beyond the frame too where that is not too much, so a picture
    // scrolled by whole pixels still finds its samples.
    auto bytes = [](const pixman_box32_t& b) { return std::size_t(b.x2 - b.x1) * std::size_t(b.y2 - b.y1) * 4; };
    const pixman_box32_t& make = bytes(whole) <= cache.getBudget() / 4 ? whole : box;
    if (bytes(make) > cache.getBudget() / 2) return nullptr;
    auto made = std::make_shared<ResampleCache::Picture>();
    made->x0 = make.x1 + shiftX32;
    made->y0 = make.y1 + shiftY32;
    made->width = make.x2 - make.x1;
    made->height = make.y2 - make.y1;
    // SRC writes every sample of the box (transparent where the picture does not reach).
    made->pixels.resize(std::size_t(made->width) * made->height);
    const PixmanImage src = pixmanImageOver(bits, w, h, stride);
    pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_NONE);
    pixman_image_set_transform(src.get(), &t);
    pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const PixmanImage dst = pixmanImageOver(made->pixels.data(), made->width, made->height, made->width * 4);
    pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), make.x1, make.y1, 0, 0, 0, 0, made->width,
                             made->height);
    cache.store(key, made);
    return made;
}

std::shared_ptr<const ResampleCache::Picture> KeptSamples::rotated(const Texture2D* texture, int sx0, int sy0,
                                                                   const pixman_transform& t,
                                                                   const RotatedSource& source, PixelLoop loop,
                                                                   const pixman_box32_t& box) {
    ResampleCache::Key key;
    key.content = texture->getContentId();
    key.sourceX = sx0;
    key.sourceY = sy0;
    key.sourceW = source.width;
    key.sourceH = source.height;
    key.rotated = true;
    key.scaleX = t.matrix[0][0];
    key.shearX = t.matrix[0][1];
    key.shearY = t.matrix[1][0];
    key.scaleY = t.matrix[1][1];
    key.phaseX = t.matrix[0][2];
    key.phaseY = t.matrix[1][2];
    bool worthMaking = false;
    ResampleCache& cache = ResampleCache::instance();
    auto found = cache.find(key, box.x1, box.y1, box.x2, box.y2, worthMaking);
    if (found || !worthMaking) return found;
    auto made = std::make_shared<ResampleCache::Picture>();
    made->x0 = box.x1;
    made->y0 = box.y1;
    made->width = box.x2 - box.x1;
    made->height = box.y2 - box.y1;
    if (std::size_t(made->width) * std::size_t(made->height) * 4 > cache.getBudget() / 2) return nullptr;
    made->pixels.assign(std::size_t(made->width) * made->height, 0);
    // The same sampling moved to the box's origin: over transparent pixels it leaves the sample.
    RotatedSource moved = source;
    moved.u0 += source.ux * box.x1 + source.uy * box.y1;
    moved.v0 += source.vx * box.x1 + source.vy * box.y1;
    for (int y = 0; y < made->height; ++y)
        PixelLoops::overRotated(moved, 255, loop, made->pixels.data() + std::size_t(y) * made->width, 0, made->width, y);
    cache.store(key, made);
    return made;
}

}  // namespace engine

// Crops a garment picture to a band of columns, so that the sleeves of a top vanish under a
// coat: the picture keeps the columns from ceil(left) to trunc(right) - 1, everything else
// becomes fully transparent. Stateless; the picture is loaded afresh for each call and not cached.
#pragma once

#include <string>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class FuZhuangDrawManager {
public:
    static FuZhuangDrawManager* getInstance();

    // Loads `path`, crops it with drawData and shows the result on `sprite` (a texture of its
    // own). A picture that cannot be loaded leaves the sprite without a picture, like any
    // missing picture; a null sprite does nothing.
    void drawFuZhuang(engine::Sprite* sprite, const std::string& path, float left, float right);
    // Makes the columns x < left and x >= trunc(right) transparent (R = G = B = A = 0) over the
    // whole height: left <= 0 keeps the left side, trunc(right) >= width the right side.
    void drawData(engine::Image* image, float left, float right);

private:
    FuZhuangDrawManager() = default;
};

/*
 * Loads a picture, clears the pixel columns outside a left and a right limit in memory and gives
 * the sprite a new texture made from the result. drawFuZhuang must crop before it creates the
 * texture, because the texture is built from the pixels as they stand at that moment.
 */
#include "painting/FuZhuangDrawManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

using namespace engine;

FuZhuangDrawManager* FuZhuangDrawManager::getInstance() {
    static FuZhuangDrawManager instance;
    return &instance;
}

void FuZhuangDrawManager::drawFuZhuang(Sprite* sprite, const std::string& path, float left, float right) {
    if (!sprite) return;
    RefPtr<Image> image = Image::create();
    image->initWithImageFile(path);  // logs a missing file; the empty image gives no texture
    drawData(image.get(), left, right);
    sprite->setTexture(Texture2D::createWithImage(image.get()));
}

void FuZhuangDrawManager::drawData(Image* image, float left, float right) {
    if (!image || image->isEmpty()) return;
    const int w = image->getWidth(), h = image->getHeight();
    // Columns [0, leftEnd) are the x < left, columns [rightBegin, w) the x >= trunc(right).
    const float leftClamped = std::min(left, static_cast<float>(w));
    // Rounding up clears a column whose x lies below a fractional limit: 51.5 gives 52, so columns
    // 0 to 51 go. If leftEnd reaches rightBegin, the two ranges cover the whole row.
    const int leftEnd = leftClamped > 0 ? static_cast<int>(std::ceil(leftClamped)) : 0;
    const float rightClamped = std::max(std::min(right, static_cast<float>(w)), 0.0f);
    const int rightBegin = static_cast<int>(rightClamped);
    uint8_t* data = image->getData();
    for (int y = 0; y < h; ++y) {
        // Rows are w * 4 bytes without padding; y is widened first so that the offset is not
        // computed in int.
        uint8_t* row = data + static_cast<std::size_t>(y) * w * 4;
        if (leftEnd > 0) std::memset(row, 0, static_cast<std::size_t>(leftEnd) * 4);
        if (rightBegin < w) std::memset(row + static_cast<std::size_t>(rightBegin) * 4, 0, static_cast<std::size_t>(w - rightBegin) * 4);
    }
}

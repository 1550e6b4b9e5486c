// Splitting large draws into bands on worker threads must not change a single byte of the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A soft round picture with a gradient: transparent corners, a filtered rim, an opaque inside.
Texture2D* roundTexture(int size) {
    Image* image = Image::create(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * size + x) * 4;
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float edge = r - std::sqrt(dx * dx + dy * dy);
            p[0] = uint8_t(x * 255 / size);
            p[1] = uint8_t(y * 255 / size);
            p[2] = 90;
            p[3] = uint8_t(255 * std::fmin(1.0f, std::fmax(0.0f, edge)));
        }
    return Texture2D::createWithImage(image);
}

Texture2D* opaqueTexture(int w, int h) {
    Image* image = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * w + x) * 4;
            p[0] = uint8_t(x * 7); p[1] = uint8_t(y * 5); p[2] = uint8_t(x ^ y); p[3] = 255;
        }
    return Texture2D::createWithImage(image);
}

// Every kind of draw the compositor has a path for, each large enough to be split into bands.
Node* everyKindOfDraw() {
    auto* root = Node::create();
    auto* background = Sprite::createWithTexture(opaqueTexture(170, 201));
    background->setPosition(150, 200);
    background->setScale(1.83f, 2.07f);  // scaled past the frame on every side
    root->addChild(background);
    struct Placement {
        float x, y, rotation, scale;
        uint8_t opacity;
        Color3B tint;
        BlendMode blend;
        bool flipped;
    };
    const Placement placements[] = {
        {150.3f, 210.6f, 0, 1, 255, Color3B::white(), BlendMode::Normal, false},      // snapped copy
        {90.25f, 300.5f, 0, 1.37f, 255, Color3B::white(), BlendMode::Normal, false},  // scaled
        {200, 120, 33, 1.1f, 255, Color3B::white(), BlendMode::Normal, false},        // rotated
        {140, 260, 71, 0.9f, 140, Color3B::white(), BlendMode::Normal, true},         // rotated, faded, mirrored
        {160, 190, 12, 1.2f, 200, Color3B(250, 120, 40), BlendMode::Normal, false},   // rotated and tinted
        {110, 150, 0, 1.5f, 180, Color3B(90, 200, 255), BlendMode::Additive, false},  // scaled, tinted, added
        {230, 330, 0, 1.25f, 120, Color3B::white(), BlendMode::Normal, false},        // scaled, faded
    };
    for (const Placement& p : placements) {
        auto* sprite = Sprite::createWithTexture(roundTexture(230));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scale);
        sprite->setOpacity(p.opacity);
        sprite->setColor(p.tint);
        sprite->setBlendMode(p.blend);
        sprite->setFlippedX(p.flipped);
        root->addChild(sprite);
    }
    auto* rotatedOpaque = Sprite::createWithTexture(opaqueTexture(150, 120));
    rotatedOpaque->setPosition(120, 90);
    rotatedOpaque->setRotation(-24);
    root->addChild(rotatedOpaque);
    return root;
}

std::vector<uint32_t> renderWithBands(Node* root, int threads) {
    PixmanCanvas canvas(300, 400);
    canvas.setBandThreads(threads);
    canvas.clear(Color4B(20, 30, 40, 255));
    root->visit(canvas, AffineTransform::identity(), 1.0f);
    return canvas.copyPixels();
}

}  // namespace

TEST(CompositorBands, FrameBytesDoNotDependOnTheNumberOfBands) {
    Director::getInstance()->resetForTests();
    Node* root = everyKindOfDraw();
    const std::vector<uint32_t> single = renderWithBands(root, 1);
    std::size_t changed = 0;
    for (uint32_t p : single) changed += p != 0xFF141E28u;
    ASSERT_GT(changed, single.size() / 2) << "the scene should cover most of the frame";
    for (int threads : {2, 3, 7, 16}) {
        const std::vector<uint32_t> banded = renderWithBands(root, threads);
        ASSERT_EQ(banded.size(), single.size());
        std::size_t firstDifference = single.size();
        for (std::size_t i = 0; i < single.size() && firstDifference == single.size(); ++i)
            if (banded[i] != single[i]) firstDifference = i;
        EXPECT_EQ(firstDifference, single.size())
            << threads << " bands differ at x " << firstDifference % 300 << ", row " << firstDifference / 300;
    }
    Director::getInstance()->resetForTests();
}

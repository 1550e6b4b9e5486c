// Splitting large draws into bands on worker threads, drawing with another pixel loop (plain
// code and pixman, SSE2, AVX2), or drawing a picture of one colour as that colour must not change
// a single byte of the frame.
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

using rendertest::opaqueTexture;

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

// Premultiplied pixels made by hand, some with colour above alpha (a render texture can hold
// such), which source-over clamps at 255.
Texture2D* oddTexture(int w, int h) {
    std::vector<uint32_t> pixels(std::size_t(w) * h);
    for (int i = 0; i < w * h; ++i) pixels[std::size_t(i)] = uint32_t(i * 2654435761u) | (i % 3 == 0 ? 0xFF000000u : 0);
    auto* texture = new Texture2D();
    texture->initWithPremultipliedPixels(w, h, std::move(pixels));
    texture->autorelease();
    return texture;
}

// Rotated pictures in every corner case of the rotated loop: tiny ones, ones a pixel wide, ones
// shrunk and blown up, turned by a quarter or mirrored, crossing every frame edge, faded; and
// pictures copied 1:1 by the source-over loops.
Node* rotatedCases() {
    auto* root = Node::create();
    struct Case {
        Texture2D* texture;
        float x, y, rotation, scaleX, scaleY;
        uint8_t opacity;
    };
    const Case cases[] = {
        {roundTexture(230), 20, 30, 33, 1.1f, 1.1f, 255},      // over the bottom-left corner
        {roundTexture(230), 290, 390, -47, 0.8f, 1.3f, 255},   // over the top-right corner
        {roundTexture(150), 150, 200, 90, 1, 1, 255},          // a quarter turn
        {roundTexture(150), 150, 200, 180.5f, 2.7f, -1.9f, 200},  // blown up, mirrored, faded
        {roundTexture(97), 100, 300, 13, 0.31f, 0.29f, 255},   // shrunk
        {oddTexture(1, 1), 60, 60, 20, 9, 9, 255},             // one pixel, blown up
        {oddTexture(1, 40), 240, 80, 61, 5, 2, 170},           // one pixel wide
        {oddTexture(37, 2), 200, 250, -8, 3, 6, 255},          // two pixels high
        {oddTexture(120, 90), 120, 150, 29, 1.4f, 1.4f, 255},  // colour above alpha
        {oddTexture(120, 90), 170, 120, 151, 0.7f, 1.2f, 77},
        {oddTexture(120, 90), 100.4f, 310.2f, 0, 1, 1, 255},  // copied 1:1, colour above alpha
        {oddTexture(123, 91), 190.6f, 40.3f, 0, 1, 1, 99},    // copied 1:1, faded
        {roundTexture(141), 230.2f, 250.7f, 0, 1, 1, 140},    // copied 1:1, faded
    };
    for (const Case& c : cases) {
        auto* sprite = Sprite::createWithTexture(c.texture);
        sprite->setPosition(c.x, c.y);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);
    }
    return root;
}

// Upright pictures in every corner case of the scaled loop (its bytes are pixman's scaled bilinear
// path's): shrunk and blown up, stretched one way, mirrored either way, crossing every frame edge,
// at sub-pixel places; tiny ones, a pixel wide or two high; colour above alpha; one faded (left to
// pixman).
Node* uprightCases() {
    auto* root = Node::create();
    struct Case {
        Texture2D* texture;
        float x, y, scaleX, scaleY;
        uint8_t opacity;
    };
    const Case cases[] = {
        {roundTexture(230), 10.3f, 20.7f, 1.55f, 1.55f, 255},   // over the bottom-left corner
        {roundTexture(160), 285.6f, 385.1f, 2.04f, 1.9f, 255},  // over the top-right corner
        {roundTexture(97), 150.5f, 200.25f, 0.37f, 0.41f, 255}, // shrunk
        {roundTexture(150), 90.1f, 230.9f, -1.3f, 1.3f, 255},   // mirrored across
        {roundTexture(150), 210.7f, 120.2f, 1.7f, -0.8f, 255},  // mirrored up and down, stretched
        {oddTexture(1, 1), 60.4f, 60.6f, 9, 7, 255},            // one pixel, blown up
        {oddTexture(1, 40), 240.2f, 80.8f, 5, 2, 255},          // one pixel wide
        {oddTexture(37, 2), 200.9f, 250.1f, 3, 6, 255},         // two pixels high
        {oddTexture(120, 90), 120.3f, 150.6f, 1.4f, 1.4f, 255}, // colour above alpha
        {roundTexture(120), 150.2f, 330.4f, 1.6f, 1.6f, 140},   // faded
    };
    for (const Case& c : cases) {
        auto* sprite = Sprite::createWithTexture(c.texture);
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);
    }
    return root;
}

std::vector<uint32_t> renderWith(Node* root, int threads,
                                 PixmanCanvas::PixelLoop loop = PixmanCanvas::fastestPixelLoop()) {
    PixmanCanvas canvas(300, 400);
    canvas.setBandThreads(threads);
    canvas.setPixelLoop(loop);
    canvas.setResampleCache(false);  // every draw through its own loop (the cache has its own test)
    canvas.clear(Color4B(20, 30, 40, 255));
    root->visit(canvas, AffineTransform::identity(), 1.0f);
    return canvas.copyPixels();
}

}  // namespace

TEST(CompositorBands, FrameBytesDoNotDependOnTheNumberOfBands) {
    Director::getInstance()->resetForTests();
    Node* root = everyKindOfDraw();
    const std::vector<uint32_t> single = renderWith(root, 1);
    std::size_t changed = 0;
    for (uint32_t p : single) changed += p != 0xFF141E28u;
    ASSERT_GT(changed, single.size() / 2) << "the scene should cover most of the frame";
    for (int threads : {2, 3, 7, 16}) {
        const std::vector<uint32_t> banded = renderWith(root, threads);
        ASSERT_EQ(banded.size(), single.size());
        std::size_t firstDifference = single.size();
        for (std::size_t i = 0; i < single.size() && firstDifference == single.size(); ++i)
            if (banded[i] != single[i]) firstDifference = i;
        EXPECT_EQ(firstDifference, single.size())
            << threads << " bands differ at x " << firstDifference % 300 << ", row " << firstDifference / 300;
    }
    Director::getInstance()->resetForTests();
}

TEST(CompositorLoops, EveryPixelLoopGivesThePortableBytes) {
    Director::getInstance()->resetForTests();
    for (Node* root : {rotatedCases(), uprightCases(), everyKindOfDraw()}) {
        const std::vector<uint32_t> portable = renderWith(root, 1, PixmanCanvas::PixelLoop::Portable);
        std::size_t changed = 0;
        for (uint32_t p : portable) changed += p != 0xFF141E28u;
        ASSERT_GT(changed, portable.size() / 3) << "the scene should cover much of the frame";
        for (PixmanCanvas::PixelLoop loop : {PixmanCanvas::PixelLoop::Sse2, PixmanCanvas::PixelLoop::Avx2}) {
            if (!PixmanCanvas::hasPixelLoop(loop)) continue;
            const std::vector<uint32_t> fast = renderWith(root, 1, loop);
            std::size_t firstDifference = portable.size();
            for (std::size_t i = 0; i < portable.size() && firstDifference == portable.size(); ++i)
                if (fast[i] != portable[i]) firstDifference = i;
            EXPECT_EQ(firstDifference, portable.size())
                << "loop " << int(loop) << " differs at x " << firstDifference % 300 << ", row "
                << firstDifference / 300 << ": " << std::hex << fast[firstDifference % portable.size()] << " vs "
                << portable[firstDifference % portable.size()];
        }
    }
    Director::getInstance()->resetForTests();
}

// A picture of one colour (the dimming layer's, scaled over the window) is drawn as its colour
// where every sample lies inside it, and filtered at its rim: the bytes must be those of the same
// pixels filtered, which the same picture gives as the inner view of a picture framed in another
// colour (not of one colour, so filtered all over; the view keeps the frame from being sampled).
TEST(CompositorColour, APictureOfOneColourGivesTheBytesOfFilteringIt) {
    Director::getInstance()->resetForTests();
    struct Case {
        const char* what;
        int w, h;
        Color4B colour;
        float x, y, scaleX, scaleY;
        uint8_t opacity;
        PixelBox clip;  // empty: none
    };
    const Case cases[] = {
        {"grey over the window, faded in", 8, 8, Color4B(42, 23, 55, 153), 150, 200, 112.5f, 150, 8, {}},
        {"grey half in", 8, 8, Color4B(42, 23, 55, 153), 150, 200, 112.5f, 150, 128, {}},
        {"grey whole, in a damaged box", 8, 8, Color4B(42, 23, 55, 153), 150, 200, 112.5f, 150, 255, {37, 51, 211, 340}},
        {"small, its rim on the frame", 8, 8, Color4B(200, 90, 10, 180), 140.3f, 170.6f, 9.3f, 6.1f, 230, {}},
        {"its rim in a clip", 5, 3, Color4B(10, 250, 120, 90), 90.7f, 220.2f, 31, 17, 77, {60, 150, 160, 260}},
        {"shrunk", 40, 30, Color4B(255, 255, 255, 60), 150.5f, 200.5f, 0.43f, 0.61f, 255, {}},
        {"mirrored", 8, 8, Color4B(0, 0, 0, 200), 150, 200, -50, 60, 190, {}},
        {"opaque: filled", 8, 8, Color4B(30, 60, 90, 255), 150.2f, 199.7f, 30, 41, 255, {}},
        {"opaque, faded", 8, 8, Color4B(30, 60, 90, 255), 150.2f, 199.7f, 30, 41, 140, {13, 9, 290, 380}},
        {"one pixel, blown up", 1, 1, Color4B(120, 40, 200, 210), 120.4f, 260.9f, 140, 90, 255, {}},
    };
    auto draw = [](Texture2D* texture, const Rect& rect, const Case& c, PixmanCanvas::PixelLoop loop, bool kept) {
        auto* root = Node::create();
        auto* background = Sprite::createWithTexture(opaqueTexture(170, 201));
        background->setPosition(150, 200);
        background->setScale(1.83f, 2.07f);
        root->addChild(background);
        auto* sprite = Sprite::createWithTexture(texture, rect);
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);
        PixmanCanvas canvas(300, 400);
        canvas.setPixelLoop(loop);
        canvas.setResampleCache(kept);
        canvas.clear(Color4B(20, 30, 40, 255));
        const bool clipped = c.clip.x1 > c.clip.x0;
        if (clipped) canvas.pushClipBox(c.clip);
        root->visit(canvas, AffineTransform::identity(), 1.0f);
        if (clipped) canvas.popClip();
        return canvas.copyPixels();
    };
    for (const Case& c : cases) {
        Texture2D* plain = rendertest::solidTexture(c.w, c.h, c.colour);
        Image* framed = rendertest::solidImage(c.w + 2, c.h + 2, Color4B(250, 0, 0, 255));
        for (int y = 1; y <= c.h; ++y)
            for (int x = 1; x <= c.w; ++x) {
                uint8_t* p = framed->getData() + (std::size_t(y) * (c.w + 2) + x) * 4;
                p[0] = c.colour.r, p[1] = c.colour.g, p[2] = c.colour.b, p[3] = c.colour.a;
            }
        Texture2D* filtered = Texture2D::createWithImage(framed);
        uint32_t value = 0;
        ASSERT_TRUE(plain->isUniform(value)) << c.what;
        ASSERT_FALSE(filtered->isUniform(value)) << c.what;
        for (PixmanCanvas::PixelLoop loop : {PixmanCanvas::PixelLoop::Portable, PixmanCanvas::fastestPixelLoop()})
            for (bool kept : {false, true}) {
                const std::vector<uint32_t> asColour = draw(plain, Rect(0, 0, c.w, c.h), c, loop, kept);
                const std::vector<uint32_t> expected = draw(filtered, Rect(1, 1, c.w, c.h), c, loop, kept);
                std::size_t firstDifference = expected.size();
                for (std::size_t i = 0; i < expected.size() && firstDifference == expected.size(); ++i)
                    if (asColour[i] != expected[i]) firstDifference = i;
                EXPECT_EQ(firstDifference, expected.size())
                    << c.what << " (loop " << int(loop) << (kept ? ", kept samples" : "") << ") differs at x "
                    << firstDifference % 300 << ", row " << firstDifference / 300 << ": " << std::hex
                    << asColour[firstDifference % expected.size()] << " vs " << expected[firstDifference % expected.size()];
            }
    }
    Director::getInstance()->resetForTests();
}

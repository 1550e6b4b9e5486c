// The compositor draws node trees where their transforms say, with opacity, tint, order and blend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "RenderTestUtil.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using rendertest::pixelUp;
using rendertest::solidTexture;

namespace {

// Builds small node trees from textures of known colours, draws them into images and compares
// single pixels or whole buffers with what the transforms, opacity, order and blend call for. Most
// cases go through the fixture's render(), which visits the tree on a canvas of its own, and read
// pixels by height counted from the bottom. The render texture comparison goes through the
// director's running scene instead, and the cache test checks counts and sprite fields rather than
// pixels. The director, the texture cache and the autorelease pool are shared across tests, hence
// the resets and drains around them.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Color4B kClear{0, 0, 0, 0};

// 40 x 20 texture in four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
Texture2D* quadrantTexture() {
    // Row 0 of the image data is the top of the picture, while content points in the tests count y
    // upwards.
    Image* image = Image::create(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color4B c = y < 10 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kWhite);
            // Rows are packed with four bytes a pixel: the first white pixel, x 20 and y 10,
            // starts at byte (10 * 40 + 20) * 4 = 1680.
            uint8_t* p = image->getData() + (y * 40 + x) * 4;
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    return Texture2D::createWithImage(image);
}

class CompositorFixture : public ::testing::Test {
protected:
    // The director is one instance for the whole process, so a scene or window size left by
    // another test would otherwise carry over.
    void SetUp() override { Director::getInstance()->resetForTests(); }
    void TearDown() override {
        Director::getInstance()->resetForTests();
        // Drained after the reset, so that whatever the reset leaves to the pool goes with this
        // test and not during the next.
        AutoreleasePool::drain();
    }
    // Draws `root` onto a fresh w x h canvas filled with `background`.
    Image* render(Node* root, int w, int h, Color4B background = kClear) {
        // The canvas dies when this method returns, so callers work on the image made from it and
        // not on the canvas.
        PixmanCanvas canvas(w, h);
        canvas.clear(background);
        // Identity and full opacity stand for "no parent": the root's own position, scale and
        // opacity still apply, which several tests use by passing the sprite itself as root.
        root->visit(canvas, AffineTransform::identity(), 1.0f);
        return canvas.toImage();
    }
    // The pixel under a content point of `node`.
    static Color4B under(const Image* image, const Node* node, Vec2 content) {
        // World points equal canvas points here because render() starts from the identity; a root
        // hung under another node would break that.
        const Vec2 w = node->convertToWorldSpace(content);
        // Floor, not a plain cast: a cast turns -0.5 into 0 and would read a pixel inside the
        // canvas for a point outside it.
        return pixelUp(image, int(std::floor(w.x)), int(std::floor(w.y)));
    }
};

using Compositor = CompositorFixture;

// Expected places come from the node's own convertToWorldSpace, so the test holds the drawing and
// the node's coordinate conversion to one another.
TEST_F(Compositor, RotatedScaledAnchoredSpriteInScaledParentLandsWhereTheTransformSays) {
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "mirrored" : "upright");
        auto* root = Node::create();
        auto* parent = Node::create();
        parent->setPosition(120, 90);
        // Unequal scales above a turned child shear the picture, so drawing it as a mere rotation
        // plus scale would miss the corners.
        parent->setScale(1.5f, 2.0f);
        root->addChild(parent);
        auto* sprite = Sprite::createWithTexture(quadrantTexture());
        // An anchor off the centre on both axes, at content point (10, 15) of 40 x 20. It lands at
        // world (120 + 1.5 * 10, 90 - 2 * 5) = (135, 80).
        sprite->setAnchorPoint({0.25f, 0.75f});
        sprite->setPosition(10, -5);
        sprite->setRotation(30);
        sprite->setScale(1.25f, 0.8f);
        // The flip mirrors the picture within its box and leaves content points where they were,
        // so below the expected colours change sides and the coordinates stay.
        sprite->setFlippedX(flipped);
        parent->addChild(sprite);
        Image* image = render(root, 240, 200);

        // Points two content units inside each corner show that corner's quadrant...
        const Color4B topLeft = flipped ? kGreen : kRed, topRight = flipped ? kRed : kGreen;
        const Color4B bottomLeft = flipped ? kWhite : kBlue, bottomRight = flipped ? kBlue : kWhite;
        EXPECT_EQ(under(image, sprite, {2, 18}), topLeft);
        EXPECT_EQ(under(image, sprite, {38, 18}), topRight);
        EXPECT_EQ(under(image, sprite, {2, 2}), bottomLeft);
        EXPECT_EQ(under(image, sprite, {38, 2}), bottomRight);
        // ...and points two units outside every edge are untouched.
        for (Vec2 outside : {Vec2(-2, 10), Vec2(42, 10), Vec2(20, -2.5f), Vec2(20, 22.5f)})
            EXPECT_EQ(under(image, sprite, outside), kClear) << outside.x << "," << outside.y;
    }
}

// Covers scaling without rotation, where rows stay level, including pictures cut by the canvas
// edge while drawn in either vertical direction.
TEST_F(Compositor, ScaledOpaquePictureCoversItsRowsUprightOrUpsideDown) {
    struct Case {
        const char* what;
        bool upsideDown;
        float y;  // the picture's centre; it is 40 high, the canvas 60
    };
    // The edge cases cut the picture off: centred at 52.5 it spans 32.5 to 72.5 and loses its top,
    // at 7.5 it spans -12.5 to 27.5 and loses its bottom.
    const Case cases[] = {
        {"upright, within the canvas", false, 30},
        {"upside down, within the canvas", true, 30},
        {"upright, over the top edge", false, 52.5f},
        {"upside down, over the bottom edge", true, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* root = Node::create();
        auto* sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setPosition(50, c.y);
        sprite->setScale(1.3f, 2.0f);
        sprite->setFlippedY(c.upsideDown);
        root->addChild(sprite);
        Image* image = render(root, 100, 60);
        // Checking y is enough: the picture is 52 wide around x 50, so the sampled columns fall
        // near 26.6 and 73.4, well within 100.
        auto visible = [&](Vec2 content) {
            const Vec2 w = sprite->convertToWorldSpace(content);
            return w.y >= 0 && w.y < 60;
        };
        // Content points ignore the flip, so the upper end of an upside-down sprite shows the
        // texture's bottom row of quadrants.
        const Color4B top[2] = {c.upsideDown ? kBlue : kRed, c.upsideDown ? kWhite : kGreen};
        const Color4B bottom[2] = {c.upsideDown ? kRed : kBlue, c.upsideDown ? kGreen : kWhite};
        for (int side = 0; side < 2; ++side) {
            const float x = side ? 38.0f : 2.0f;
            // Content y 19 lies 18 pixels above the centre: for the centre at 52.5 that is 70.5,
            // off the canvas, and the check is skipped.
            if (visible({x, 19})) {
                EXPECT_EQ(under(image, sprite, {x, 19}), top[side]);
            }
            // The lower end mirrors this: 7.5 - 18 = -10.5 is skipped, so each edge case still
            // checks the end that remains in view.
            if (visible({x, 1})) {
                EXPECT_EQ(under(image, sprite, {x, 1}), bottom[side]);
            }
        }
        // Rows just above and below the picture are untouched.
        for (Vec2 outside : {Vec2(20, -1.5f), Vec2(20, 21.5f)})
            if (visible(outside)) {
                EXPECT_EQ(under(image, sprite, outside), kClear) << outside.y;
            }
    }
}

TEST_F(Compositor, OpacityCascadesAndTintMultiplies) {
    struct Case {
        const char* name;
        // The two opacities multiply as fractions of 255, so 128 over a child at 255 gives about
        // half.
        uint8_t parentOpacity, childOpacity;
        Color3B tint;
        Color4B background, expected;
    };
    // Colours read back are not darkened by their alpha: half white over nothing stays 255 with
    // alpha 128. Last case: 128 / 255 is about 0.502, so red is 200 * 0.502 = 100 and blue is 50 *
    // 0.502 + 255 * 0.498 = 152.
    const Case cases[] = {
        {"half parent over nothing", 128, 255, Color3B::white(), kClear, {255, 255, 255, 128}},
        {"half parent over black", 128, 255, Color3B::white(), {0, 0, 0, 255}, {128, 128, 128, 255}},
        {"parent 0 hides", 0, 255, Color3B::white(), kBlue, kBlue},
        {"tint", 255, 255, {200, 100, 50}, {0, 0, 0, 255}, {200, 100, 50, 255}},
        {"tint at half over blue", 255, 128, {200, 100, 50}, kBlue, {100, 50, 152, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        auto* sprite = Sprite::createWithTexture(solidTexture(8, 8, kWhite));
        sprite->setPosition(5, 5);
        sprite->setOpacity(c.childOpacity);
        sprite->setColor(c.tint);
        parent->addChild(sprite);
        const Color4B got = pixelUp(render(parent, 10, 10, c.background), 5, 5);
        // Two steps of slack allow for rounding when tint, opacity and blending are worked out in
        // 8-bit values.
        EXPECT_NEAR(got.r, c.expected.r, 2);
        EXPECT_NEAR(got.g, c.expected.g, 2);
        EXPECT_NEAR(got.b, c.expected.b, 2);
        EXPECT_NEAR(got.a, c.expected.a, 2);
    }
}

TEST_F(Compositor, ChildrenDrawInZThenArrivalOrderAroundTheirParent) {
    auto* parent = Sprite::createWithTexture(solidTexture(10, 10, kWhite));
    parent->setPosition(15, 15);
    auto* below = Sprite::createWithTexture(solidTexture(30, 4, kBlue));  // z < 0: under the parent
    // Child positions count from the parent's bottom-left corner at (10, 10), so (5, 5) is the
    // parent's centre and this strip spans x 0 to 30, y 13 to 17.
    below->setPosition(5, 5);
    parent->addChild(below, -1);
    auto* top = Sprite::createWithTexture(solidTexture(4, 30, kRed));
    top->setPosition(2, 5);
    parent->addChild(top, 2);
    auto* later = Sprite::createWithTexture(solidTexture(4, 30, kGreen));  // arrives later, lower z
    // Same place as the red strip, so the pixel they share tells which was drawn last.
    later->setPosition(2, 5);
    parent->addChild(later, 1);
    Image* image = render(parent, 30, 30);
    EXPECT_EQ(pixelUp(image, 15, 15), kWhite);  // parent covers the z < 0 child
    EXPECT_EQ(pixelUp(image, 3, 15), kBlue);    // beyond the parent the child shows
    // Height 20 is just above both the parent and the blue strip, leaving the red and green strips
    // alone to compete for this pixel.
    EXPECT_EQ(pixelUp(image, 12, 20), kRed);    // z 2 over z 1 despite arriving first
}

TEST_F(Compositor, WholePixelPlacementCopiesPixelsExactlyAndAdditiveAdds) {
    Image* noise = Image::create(5, 4);
    // The byte pattern wraps at 256 and differs between neighbours, so a shifted or swapped pixel
    // shows.
    for (std::size_t i = 0; i < noise->getDataLen(); ++i) noise->getData()[i] = uint8_t(i * 53 + 7);
    // Full alpha, so that no blending or alpha rounding can excuse a difference in the exact
    // comparison.
    for (std::size_t i = 3; i < noise->getDataLen(); i += 4) noise->getData()[i] = 255;
    auto* sprite = Sprite::createWithTexture(Texture2D::createWithImage(noise));
    // With the anchor in the centre, a width of 5 would put the edges on half pixels; the corner
    // anchor keeps them whole.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(3, 2);
    Image* image = render(sprite, 12, 10);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = noise->getData() + (y * 5 + x) * 4;
            // Image row 0 is the top of the picture, so it lands at height 2 + 3 - 0 = 5 and row 3
            // at height 2.
            EXPECT_EQ(pixelUp(image, 3 + x, 2 + 3 - y), Color4B(p[0], p[1], p[2], p[3])) << x << "," << y;
        }

    auto* glow = Sprite::createWithTexture(solidTexture(4, 4, {200, 0, 0, 255}));
    glow->setPosition(2, 2);
    glow->setBlendMode(BlendMode::Additive);
    // Red adds up to 200 + 100 = 300 and stops at 255; the sprite has no green or blue to add, so
    // those stay at 100.
    EXPECT_EQ(pixelUp(render(glow, 4, 4, {100, 100, 100, 255}), 1, 1), Color4B(255, 100, 100, 255));
}

// The same sprite is drawn through the running scene and through a render texture, and the buffers
// must match byte for byte.
TEST_F(Compositor, RenderTextureOfASubtreeMatchesTheScreenAndDisplaysUpright) {
    const int W = 160, H = 120;
    Director::getInstance()->setWinSize(Size(W, H));
    auto* scene = Scene::create();
    auto* screen = Node::create();
    screen->setPosition(20, 10);
    screen->setScale(1.3f);
    scene->addChild(screen);
    auto* face = Sprite::createWithTexture(quadrantTexture());
    face->setPosition(50, 40);
    face->setRotation(-20);
    screen->addChild(face);
    Director::getInstance()->runWithScene(scene);
    Image* shot = captureScene(W, H, kClear);

    auto* rt = RenderTexture::create(W, H);
    rt->begin();
    // The face is drawn without its parent, yet must land where the parent's offset and 1.3 scale
    // put it on the screen.
    rt->drawNode(face);
    rt->end();
    Image* captured = rt->newImage();
    // Must stop the test on failure: the memcmp below reads the length of one buffer from both.
    ASSERT_EQ(captured->getDataLen(), shot->getDataLen());
    EXPECT_EQ(0, std::memcmp(captured->getData(), shot->getData(), shot->getDataLen()));

    // Shown centred in the window, the render texture reproduces the screen pixel for pixel.
    screen->setVisible(false);
    // The original is hidden, so only the render texture supplies pixels. Even window sizes put
    // its centre at (80, 60) and its edges on whole pixels, which an exact copy needs.
    rt->setPosition(W / 2.0f, H / 2.0f);
    scene->addChild(rt);
    Image* shown = captureScene(W, H, kClear);
    EXPECT_EQ(0, std::memcmp(shown->getData(), shot->getData(), shot->getDataLen()));
}

// Between drawings the render texture keeps its pixels in its picture alone: a drawing begun
// without a clear goes on from them, a clear starts over.
TEST_F(Compositor, RenderTextureKeepsItsPixelsFromOneDrawingToTheNextUntilCleared) {
    auto* rt = RenderTexture::create(40, 40);
    auto* red = Sprite::createWithTexture(solidTexture(10, 10, {255, 0, 0, 255}));
    red->setPosition(10, 10);
    auto* blue = Sprite::createWithTexture(solidTexture(10, 10, {0, 0, 255, 255}));
    blue->setPosition(30, 30);
    EXPECT_EQ(pixelUp(rt->newImage(), 10, 10), Color4B(0, 0, 0, 0)) << "new: transparent";
    // Each sprite gets its own begin and end, so red survives only if the second begin picks up
    // the earlier pixels.
    for (Sprite* sprite : {red, blue}) {
        rt->begin();
        rt->drawNode(sprite, AffineTransform::identity());
        rt->end();
    }
    Image* both = rt->newImage();
    EXPECT_EQ(pixelUp(both, 10, 10), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixelUp(both, 30, 30), Color4B(0, 0, 255, 255));
    // Red covers 5 to 15 and blue 25 to 35 on both axes, so (20, 20) lies in the gap neither may
    // touch.
    EXPECT_EQ(pixelUp(both, 20, 20), Color4B(0, 0, 0, 0));
    // Nothing is drawn in between: the clear alone must replace the earlier pixels.
    rt->beginWithClear(Color4B(0, 255, 0, 255));
    rt->end();
    EXPECT_EQ(pixelUp(rt->newImage(), 10, 10), Color4B(0, 255, 0, 255));
    // This clear is called outside a begin and end pair and must still reach the picture.
    rt->clear(Color4B(0, 0, 0, 0));
    EXPECT_EQ(pixelUp(rt->newImage(), 30, 30), Color4B(0, 0, 0, 0));
    EXPECT_EQ(rt->getPixelsWide(), 40);
    EXPECT_EQ(rt->getPixelsHigh(), 40);
}

// Transforms from damaged data: scales and positions far beyond a float's useful range must draw
// nothing rather than turn out-of-range doubles into ints (the sanitizers catch that).
TEST_F(Compositor, AbsurdTransformsDrawNothingAndLeaveTheFrameAlone) {
    struct Case {
        const char* what;
        float scaleX, scaleY, x, y, rotation;
    };
    // The huge value is just under the largest float, about 3.4e38, so multiplying it by a
    // picture's width already overflows a float.
    const float huge = 3e38f, tiny = 1e-30f, inf = INFINITY, nan = NAN;
    const Case cases[] = {
        {"huge scale", huge, huge, 20, 20, 0},    {"huge rotated scale", 1e20f, 1e20f, 20, 20, 30},
        {"tiny scale", tiny, tiny, 20, 20, 0},    {"tiny rotated scale", tiny, 1, 20, 20, 45},
        {"far away", 1, 1, 1e30f, -1e30f, 0},     {"infinite scale", inf, 1, 20, 20, 0},
        {"not a number", nan, nan, nan, nan, nan}, {"huge rotation", 1, 1, 20, 20, 1e30f},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setPosition(c.x, c.y);
        sprite->setRotation(c.rotation);
        // At (20, 20) with ordinary scale the sprite would cover the middle of this canvas, so a
        // wrongly drawn one would meet the sampled pixels.
        Image* image = render(sprite, 40, 40);
        // A huge rotation is still a finite angle: the sprite is drawn, turned somehow.
        const bool drawn = std::string(c.what) == "huge rotation";
        // Steps of 7 sample a 6 x 6 grid from 0 to 35, enough to notice a stray fill.
        for (int y = 0; y < 40; y += 7)
            for (int x = 0; x < 40; x += 7) {
                if (!drawn) {
                    EXPECT_EQ(pixelUp(image, x, y).a, 0) << c.what << " at " << x << "," << y;
                }
            }
        // A filled rectangle takes the same guard.
        PixmanCanvas canvas(40, 40);
        AffineTransform far = AffineTransform::identity();
        far.a = c.scaleX;
        far.d = c.scaleY;
        far.tx = c.x;
        // Nothing is read back from this canvas; the check is that the call gets through such
        // values. The case's rotation and y are not passed on.
        canvas.fillRect(far, Size(10, 10), kRed, 255);
    }
}

TEST_F(Compositor, TextureCacheSharesTexturesAndPurgeDropsUnusedOnes) {
    const std::string path = testing::TempDir() + "render_cache.png";
    ASSERT_TRUE(rendertest::solidImage(6, 3, kGreen)->saveToFile(path));
    TextureCache* cache = TextureCache::getInstance();
    // Starts from an empty cache, so the counts below concern this test's picture alone.
    cache->removeAllTextures();
    {
        // The RefPtrs keep both sprites alive through the drain inside this block; with the pool's
        // references gone, the sprites' own use is what holds the texture.
        RefPtr<Sprite> a = Sprite::create(path);
        RefPtr<Sprite> b = Sprite::create(path);
        EXPECT_EQ(a->getTexture(), b->getTexture());
        EXPECT_EQ(a->getContentSize(), Size(6, 3));
        EXPECT_EQ(a->getFileName(), path);
        AutoreleasePool::drain();
        Director::getInstance()->purgeCachedData();
        EXPECT_EQ(cache->getTextureCount(), 1u);  // still shown
    }
    // Drain before purging: a reference still waiting in the pool could make the texture look
    // used.
    AutoreleasePool::drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    std::remove(path.c_str());

    rendertest::LogCapture log;
    Sprite* missing = Sprite::create("nowhere/missing.png");
    // A second request for the same missing path; the single log line expected below means the
    // failure is reported once, not per sprite.
    Sprite::create("nowhere/missing.png");
    // A missing picture still yields a sprite, without texture and of zero size, so callers need
    // not expect null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(log.lines.size(), 1u);
}


TEST_F(Compositor, PicturesOfAGroupSqueezedFlatDrawNothing) {
    // A group that has shrunk to nothing (or almost) while its children are still shown.
    for (const Vec2 scale : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(3, 1e-12f)}) {
        auto* group = Node::create();
        // The fractions put the flattened picture inside pixel (200, 200), the one checked: with
        // scale (1, 0) it is a line at height 200.6 from x 185.3 to 225.3.
        group->setPosition(200.3f, 200.6f);
        group->setScale(scale.x, scale.y);
        auto* sprite = Sprite::createWithTexture(solidTexture(40, 40, kRed));
        sprite->setPosition(5, 5);
        group->addChild(sprite);
        const Image* image = render(group, 400, 400, kBlue);
        // Red has no blue in it, so even a faint trace of the sprite blended here would pull blue
        // below 255.
        EXPECT_EQ(pixelUp(image, 200, 200).b, 255) << scale.x << " x " << scale.y;
    }
}

}  // namespace

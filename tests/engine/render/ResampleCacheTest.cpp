// Pictures copied from the resample cache must give the bytes of filtering them afresh, in every
// way a picture can be drawn, on any number of bands and with any pixel loop; the cache keeps to its budget, forgets released textures and does not remake pictures it dropped unused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/ResampleCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace engine;

using rendertest::opaqueTexture;

namespace {

// A soft round picture: transparent corners, a filtered rim, an opaque gradient inside.
Texture2D* roundTexture(int size) {
    Image* image = Image::create(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * size + x) * 4;
            const float edge = r - std::hypot(x + 0.5f - r, y + 0.5f - r);
            p[0] = uint8_t(x * 255 / size);
            p[1] = uint8_t(y * 255 / size);
            p[2] = uint8_t((x * y) & 0xFF);
            p[3] = uint8_t(255 * std::fmin(1.0f, std::fmax(0.0f, edge)));
        }
    return Texture2D::createWithImage(image);
}

// Premultiplied pixels made by hand, some with colour above alpha (a render texture can hold such).
Texture2D* oddTexture(int w, int h) {
    std::vector<uint32_t> pixels(std::size_t(w) * h);
    for (int i = 0; i < w * h; ++i) pixels[std::size_t(i)] = uint32_t(i * 2654435761u) | (i % 3 == 0 ? 0xFF000000u : 0);
    auto* texture = new Texture2D();
    texture->initWithPremultipliedPixels(w, h, std::move(pixels));
    texture->autorelease();
    return texture;
}

enum class Picture { Round, Opaque, Odd };

struct Placement {
    Picture picture;
    float x, y, rotation, scaleX, scaleY;
    uint8_t opacity;
    Color3B tint;
    BlendMode blend;
    bool flipped;
};

// Pictures in every way the compositor draws them: scaled with fractional places and scales,
// faded, tinted, added, mirrored, opaque (copied inside, blended at the rim), past the frame edge;
// rotated the same ways, and with colour above alpha.
const Placement kPlacements[] = {
    {Picture::Opaque, 150, 200, 0, 1.83f, 2.07f, 255, Color3B::white(), BlendMode::Normal, false},  // past every edge
    {Picture::Round, 90.25f, 300.5f, 0, 1.37f, 1.37f, 255, Color3B::white(), BlendMode::Normal, false},
    {Picture::Round, 140.7f, 260.1f, 0, 0.63f, 0.71f, 140, Color3B::white(), BlendMode::Normal, true},  // faded, mirrored
    {Picture::Round, 160.4f, 190.9f, 0, 1.2f, -1.1f, 200, Color3B(250, 120, 40), BlendMode::Normal, false},  // tinted
    {Picture::Round, 110.1f, 150.6f, 0, 1.5f, 1.5f, 180, Color3B(90, 200, 255), BlendMode::Additive, false},
    {Picture::Round, 230.3f, 330.2f, 0, 1.25f, 1.25f, 120, Color3B::white(), BlendMode::Additive, false},
    {Picture::Opaque, 70.6f, 90.3f, 0, 0.77f, 1.3f, 255, Color3B::white(), BlendMode::Normal, true},  // mirrored
    {Picture::Opaque, 220.5f, 120.5f, 0, 1.1f, 1.1f, 90, Color3B(200, 255, 128), BlendMode::Normal, false},
    {Picture::Round, 5.3f, 395.8f, 0, 2.2f, 0.4f, 255, Color3B::white(), BlendMode::Normal, false},  // over a corner
    {Picture::Round, 200.2f, 120.7f, 33, 1.1f, 1.1f, 255, Color3B::white(), BlendMode::Normal, false},
    {Picture::Round, 20, 30, -47, 0.8f, 1.3f, 160, Color3B::white(), BlendMode::Normal, true},  // over a corner
    {Picture::Opaque, 120.5f, 90.1f, -24, 1, 1, 255, Color3B::white(), BlendMode::Normal, false},
    {Picture::Odd, 170.3f, 250.8f, 151, 1.4f, 1.2f, 77, Color3B::white(), BlendMode::Normal, false},
    {Picture::Odd, 260, 360, 29, 1.4f, 1.4f, 255, Color3B::white(), BlendMode::Normal, false},  // past the edge
    {Picture::Round, 150, 200, 12, 1.2f, 1.2f, 200, Color3B(250, 120, 40), BlendMode::Normal, false},
    {Picture::Round, 60.3f, 100.6f, 0, 2, 2, 255, Color3B::white(), BlendMode::Normal, false},  // last: moved below
};

Node* cachedScene(std::vector<Sprite*>& sprites) {
    auto* root = Node::create();
    Texture2D* round = roundTexture(150);
    Texture2D* opaque = opaqueTexture(170, 201);
    Texture2D* odd = oddTexture(120, 90);
    for (const Placement& p : kPlacements) {
        auto* sprite = Sprite::createWithTexture(p.picture == Picture::Round ? round
                                                 : p.picture == Picture::Opaque ? opaque
                                                                                : odd);
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.rotation);
        sprite->setScale(p.scaleX, p.scaleY);
        sprite->setOpacity(p.opacity);
        sprite->setColor(p.tint);
        sprite->setBlendMode(p.blend);
        sprite->setFlippedX(p.flipped);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    return root;
}

std::vector<uint32_t> frameOf(Node* root, bool cached, int threads,
                              PixmanCanvas::PixelLoop loop = PixmanCanvas::fastestPixelLoop()) {
    PixmanCanvas canvas(300, 400);
    canvas.setPixelLoop(loop);
    canvas.setResampleCache(cached);
    canvas.setBandThreads(threads);
    canvas.clear(Color4B(20, 30, 40, 255));
    root->visit(canvas, AffineTransform::identity(), 1.0f);
    return canvas.copyPixels();
}

std::size_t firstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size();
}

class CompositorResampleCache : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        ResampleCache::instance().clear();
    }
    void TearDown() override {
        ResampleCache::instance().clear();
        ResampleCache::instance().setBudget(std::size_t(64) << 20);
        Director::getInstance()->resetForTests();
    }
};

}  // namespace

TEST_F(CompositorResampleCache, CachedFramesHaveTheBytesOfFreshlyFilteredOnes) {
    std::vector<Sprite*> sprites;
    Node* root = cachedScene(sprites);
    // Frame 1 remembers the draws, frame 2 makes the pictures, later frames copy them; then the
    // sprites move by whole pixels (same samples, shifted), then by a fraction (new samples).
    const float moves[][2] = {{0, 0}, {0, 0}, {0, 0}, {3, -7}, {3, -7}, {0.37f, 0.5f}, {0, 0}, {0, 0}};
    for (const auto& move : moves) {
        for (Sprite* s : sprites) s->setPosition(s->getPositionX() + move[0], s->getPositionY() + move[1]);
        const std::vector<uint32_t> fresh = frameOf(root, false, 1);
        for (int threads : {1, 3}) {
            const std::vector<uint32_t> cached =
                frameOf(root, true, threads, threads == 1 ? PixmanCanvas::fastestPixelLoop() : PixmanCanvas::PixelLoop::Portable);
            const std::size_t at = firstDifference(fresh, cached);
            ASSERT_EQ(at, fresh.size()) << threads << " threads, moved by " << move[0] << ", " << move[1]
                                        << ": differs at x " << at % 300 << ", row " << at / 300 << std::hex << ": "
                                        << cached[at % fresh.size()] << " vs " << fresh[at % fresh.size()];
        }
    }
    // Every draw the cache serves (scaled or rotated without a tint or Additive, and scaled ones
    // with them) is kept, with the ones of earlier places: all but the tinted rotated one.
    EXPECT_GE(ResampleCache::instance().entryCount(), std::size(kPlacements) - 1)
        << "the pictures drawn the same way again should be kept";
}

TEST_F(CompositorResampleCache, KeepsToItsBudgetAndForgetsReleasedTextures) {
    std::vector<Sprite*> sprites;
    Node* root = cachedScene(sprites);
    root->retain();
    frameOf(root, true, 1);
    frameOf(root, true, 1);
    ResampleCache& cache = ResampleCache::instance();
    const std::size_t all = cache.bytesUsed();
    ASSERT_GT(cache.entryCount(), 2u);
    cache.setBudget(all / 2);
    EXPECT_LE(cache.bytesUsed(), all / 2);
    EXPECT_LT(cache.entryCount(), std::size(kPlacements));

    // The least recently used go first: the sprites drawn last are the ones kept.
    cache.setBudget(std::size_t(64) << 20);
    cache.clear();
    for (int i = 0; i < 2; ++i) frameOf(root, true, 1);
    const std::size_t first = cache.bytesUsed(), made = cache.storeCount();
    for (int i = 0; i < 2; ++i) frameOf(root, true, 1);
    EXPECT_EQ(cache.storeCount(), made) << "the same frame again needs no new pictures";
    EXPECT_EQ(cache.bytesUsed(), first);
    // Moved by whole pixels, even across the frame's edge, a picture scaled by 2 (its 16.16
    // step exact, so the move keeps the phase) keeps its samples.
    sprites.back()->setPosition(sprites.back()->getPositionX() + 40, sprites.back()->getPositionY() - 57);
    frameOf(root, true, 1);
    EXPECT_EQ(cache.storeCount(), made) << "whole-pixel moves should find the kept samples";

    root->removeAllChildren();
    sprites.clear();
    root->release();
    AutoreleasePool::drain();
    EXPECT_EQ(cache.entryCount(), 0u) << "released textures take their pictures with them";
    EXPECT_EQ(cache.bytesUsed(), 0u);
}

TEST_F(CompositorResampleCache, DropsTheLeastRecentlyUsedFirst) {
    ResampleCache& cache = ResampleCache::instance();
    auto picture = [](int w) {
        auto p = std::make_shared<ResampleCache::Picture>();
        p->width = w;
        p->height = 1;
        p->pixels.assign(std::size_t(w), 0);
        return p;
    };
    cache.setBudget(3 * 100 * 4);
    ResampleCache::Key keys[4];
    for (int i = 0; i < 4; ++i) {
        keys[i].content = 1000 + uint64_t(i);
        keys[i].scaleX = keys[i].scaleY = 70000;
    }
    bool worth = false;
    for (int i = 0; i < 3; ++i) cache.store(keys[i], picture(100));
    EXPECT_TRUE(cache.find(keys[0], 0, 0, 100, 1, worth));  // key 1 is now the oldest
    cache.store(keys[3], picture(100));
    EXPECT_TRUE(cache.find(keys[0], 0, 0, 100, 1, worth));
    EXPECT_FALSE(cache.find(keys[1], 0, 0, 100, 1, worth));
    EXPECT_TRUE(cache.find(keys[2], 0, 0, 100, 1, worth));
    EXPECT_TRUE(cache.find(keys[3], 0, 0, 100, 1, worth));
    EXPECT_FALSE(cache.find(keys[3], 0, 0, 101, 1, worth)) << "a picture covering less is no answer";
    EXPECT_TRUE(worth);
    // Kept fresh without a draw (its picture stands in a copy of still layers): key 0 is the
    // oldest drawn, but key 2 goes first.
    cache.keepFresh({keys[0].content, keys[3].content});
    cache.store(keys[1], picture(100));
    EXPECT_FALSE(cache.find(keys[2], 0, 0, 100, 1, worth));
    EXPECT_TRUE(cache.find(keys[0], 0, 0, 100, 1, worth));
    EXPECT_TRUE(cache.find(keys[3], 0, 0, 100, 1, worth));
    cache.store(keys[0], picture(2000));  // over budget: not kept, and the old one is gone
    EXPECT_FALSE(cache.find(keys[0], 0, 0, 100, 1, worth));
    EXPECT_LE(cache.bytesUsed(), cache.getBudget());
}

TEST_F(CompositorResampleCache, DoesNotRemakePicturesDroppedUnused) {
    // A pulsing button comes back to the same scales every pulse, but a whole pulse of pictures is
    // more than the budget: each would be made, used once and dropped. Here five keys asked for in
    // turn, three pictures' worth of budget.
    ResampleCache& cache = ResampleCache::instance();
    cache.setBudget(3 * 100 * 4);
    ResampleCache::Key keys[5];
    for (int i = 0; i < 5; ++i) {
        keys[i].content = 2000 + uint64_t(i);
        keys[i].scaleX = keys[i].scaleY = 70000;
    }
    int hits = 0;
    auto pulse = [&] {
        for (const ResampleCache::Key& key : keys) {
            bool worth = false;
            if (cache.find(key, 0, 0, 100, 1, worth)) ++hits;
            if (worth) {
                auto p = std::make_shared<ResampleCache::Picture>();
                p->width = 100;
                p->height = 1;
                p->pixels.assign(100, 0);
                cache.store(key, p);
            }
        }
    };
    pulse();
    pulse();  // every key asked for the second time: all made, the first two dropped unused
    const std::size_t made = cache.storeCount();
    EXPECT_EQ(made, 5u);
    hits = 0;
    for (int i = 0; i < 4; ++i) pulse();
    EXPECT_EQ(cache.storeCount(), made) << "pictures dropped before any use should not be made again";
    EXPECT_EQ(hits, 4 * 3) << "the pictures that fit are kept and used";
    cache.forgetContent(keys[0].content);  // a re-filled texture: its pictures may be made again
    pulse();
    pulse();
    EXPECT_GT(cache.storeCount(), made);
}

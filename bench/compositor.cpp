// Compositing one frame of a busy screen at 1080 x 1920: a full-window background scaled to cover,
// 60 sprites of 100..400 px (every third rotated), three text labels and 300 particles.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A soft-edged round picture with a gradient, like the game's art (alpha on the rim).
Texture2D* roundPicture(int size, uint8_t hue) {
    Image* image = Image::create(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * size + x) * 4;
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            p[0] = hue;
            p[1] = uint8_t(255 * y / size);
            p[2] = uint8_t(255 - hue);
            p[3] = uint8_t(255 * std::fmin(1.0f, std::fmax(0.0f, r - d)));
        }
    return Texture2D::createWithImage(image);
}

Texture2D* opaquePicture(int w, int h) {
    Image* image = Image::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image->getData() + (std::size_t(y) * w + x) * 4;
            p[0] = uint8_t(x * 255 / w); p[1] = uint8_t(y * 255 / h); p[2] = 180; p[3] = 255;
        }
    return Texture2D::createWithImage(image);
}

Scene* busyScene() {
    Director* director = Director::getInstance();
    director->setWinSize(Size(1080, 1920));
    auto* scene = Scene::create();
    auto* background = Sprite::createWithTexture(opaquePicture(680, 1210));
    background->setPosition(540, 960);
    background->setScale(std::fmax(1080.0f / 680, 1920.0f / 1210));
    scene->addChild(background);
    Random::seed(7);
    for (int i = 0; i < 60; ++i) {
        const int size = 100 + (i * 53) % 301;
        auto* sprite = Sprite::createWithTexture(roundPicture(size, uint8_t(i * 4)));
        sprite->setPosition(100 + Random::next01() * 880, 100 + Random::next01() * 1720);
        if (i % 3 == 0) sprite->setRotation(15.0f + i);
        if (i % 5 == 0) sprite->setScale(1.2f);
        scene->addChild(sprite);
    }
    const char* texts[] = {"Marivellonza", "Bon voyage ! Gute Reise!", "\u0631\u062d\u0644\u0629 \u0633\u0639\u064a\u062f\u0629 \u65c5\u884c"};
    for (int i = 0; i < 3; ++i) {  // three text labels, as a screen's dialogue shows them
        auto* label = Label::createWithTTF(texts[i], "", 56, Size(900, 0), TextHAlignment::CENTER);
        label->enableOutline(Color4B(120, 40, 90, 255), 3);
        label->setPosition(540, 400 + i * 500);
        scene->addChild(label);
    }
    ParticleConfig sparkles;
    sparkles.maxParticles = 300;
    sparkles.life = 100;
    sparkles.speed = 200;
    sparkles.angleVar = 180;
    sparkles.startSize = 24;
    sparkles.startSizeVar = 8;
    sparkles.startSpinVar = 180;
    sparkles.blendDestination = 1;
    auto* particles = ParticleSystem::createWithConfig(sparkles);
    particles->setPosition(540, 960);
    scene->addChild(particles);
    director->runWithScene(scene);
    director->advanceFrames(60);  // 300 particles spread over the screen
    return scene;
}

// Arg 0: the whole frame; 1: background only; 2: the 60 sprites only; 3: labels; 4: particles;
// 5: the 20 rotated sprites; 6: the 40 upright ones; 7: the whole frame filtered afresh (no
// resample cache); 8: the 20 rotated sprites turning a little every frame (never the same
// samples twice). Arg 1: band threads.
void BM_CompositeBusyFrame(benchmark::State& state) {
    Director::getInstance()->resetForTests();
    Scene* scene = busyScene();
    const int part = int(state.range(0));
    const std::vector<Node*>& children = scene->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int kind = i == 0 ? 1 : i <= 60 ? 2 : i <= 63 ? 3 : 4;
        const bool rotated = kind == 2 && (i - 1) % 3 == 0;
        children[i]->setVisible(part == 0 || part == 7 || part == kind || ((part == 5 || part == 8) && rotated) ||
                                (part == 6 && kind == 2 && !rotated));
    }
    PixmanCanvas canvas(1080, 1920);
    canvas.setBandThreads(int(state.range(1)));
    canvas.setResampleCache(part != 7);
    for (auto _ : state) {
        if (part == 8)
            for (std::size_t i = 1; i <= 60; i += 3) children[i]->setRotation(children[i]->getRotation() + 0.25f);
        canvas.clear(Color4B(0, 0, 0, 255));
        Director::getInstance()->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    state.counters["labelPixels"] = double(children[61]->getContentSize().width * children[61]->getContentSize().height);
    Director::getInstance()->resetForTests();
}
BENCHMARK(BM_CompositeBusyFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {1, 2, 4}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Painting makeup: one paint step of the makeup screens (radius 50, copy, with the gap filled)
// along a 40-unit move, and the texture rebuild of a whole canvas, each next to a plain memcpy of
// the bytes it writes, so the ratio reads off the same run.
//
//   bench_painting --benchmark_filter='BM_PaintStep'      a step vs memcpy of the pixels it paints,
//                                                         run by run and in one block
//   bench_painting --benchmark_filter='BM_CanvasRebuild'  a whole canvas vs a memcpy of its bytes
//
// The canvas is the largest face-part canvas of the built resources when there is one, else a
// stand-in of 320 x 240 with the soft, mostly transparent look of a makeup canvas. The rebuild
// takes it painted all over with its first colour, the most a canvas ever shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "host/HostPaths.h"
#include "painting/DrawManager.h"

using namespace engine;

namespace {

// The face-part canvases of both makeup screens, each with its first colour.
struct CanvasFiles {
    const char* canvas;
    const char* colour;
};
constexpr CanvasFiles kCanvases[] = {
    {"r_2/huazhuang/ren/r_kouhongcs.png", "r_2/huazhuang/ren/r_kouhong_1.png"},
    {"r_2/huazhuang/ren/r_yanying_0.png", "r_2/huazhuang/ren/r_yanying_1.png"},
    {"r_2/huazhuang/ren/r_meimaocs.png", "r_2/huazhuang/ren/r_meimao1_1.png"},
    {"r_2/huazhuang/ren/r_jiemao_0.png", "r_2/huazhuang/ren/r_jiemao_1.png"},
    {"r_2/huazhuang/ren/r_yanxiancs.png", "r_2/huazhuang/ren/r_yanxian_1.png"},
    {"r_2/huazhuang/ren/r_saihong_0.png", "r_2/huazhuang/ren/r_saihong_1.png"},
    {"r_5/huazhuang/ren/r_kouhongcs.png", "r_5/huazhuang/ren/r_kouhong_1.png"},
    {"r_5/huazhuang/ren/r_yanying_0.png", "r_5/huazhuang/ren/r_yanying_1.png"},
    {"r_5/huazhuang/ren/r_meimaocs.png", "r_5/huazhuang/ren/r_meimao1_1.png"},
    {"r_5/huazhuang/ren/r_jienao_0.png", "r_5/huazhuang/ren/r_jeimao_1.png"},
    {"r_5/huazhuang/ren/r_yainxiancs.png", "r_5/huazhuang/ren/r_yanxian_1.png"},
    {"r_5/huazhuang/ren/r_saihong_0.png", "r_5/huazhuang/ren/r_saihong_1.png"},
};

// The largest canvas as a file, a flat opaque source of its size (so that what a step paints
// can be counted), and the canvas fully painted with its first colour (what the texture shows
// once the makeup is done), plus the name the canvas came from.
struct Pictures {
    std::string dir, canvas, source, from;
    RefPtr<Image> painted;
    int width = 0, height = 0;

    Pictures() {
        char pattern[] = "/tmp/mv-bench-paint-XXXXXX";
        dir = mkdtemp(pattern);
        RefPtr<Image> best;
        for (const CanvasFiles& files : kCanvases) {
            const std::string file = HostPaths::resourceDir() + "/" + files.canvas;
            RefPtr<Image> image = Image::create();
            RefPtr<Image> colour = Image::create();
            if (!std::filesystem::exists(file) || !image->initWithImageFile(file) ||
                !colour->initWithImageFile(HostPaths::resourceDir() + "/" + files.colour))
                continue;
            if (!best || image->getWidth() * image->getHeight() > best->getWidth() * best->getHeight()) {
                best = image;
                painted = colour;
                from = files.canvas;
            }
        }
        if (!best) {
            best = standIn(320, 240);
            painted = standIn(320, 240);
            from = "stand-in";
        }
        width = best->getWidth();
        height = best->getHeight();
        canvas = dir + "/canvas.png";
        source = dir + "/source.png";
        best->saveToFile(canvas);
        Image* flat = Image::create(width, height);
        for (int i = 0; i < width * height; ++i) std::memcpy(flat->getData() + i * 4, "\xd0\x40\x60\xff", 4);
        flat->saveToFile(source);
    }
    ~Pictures() { std::filesystem::remove_all(dir); }

    static Image* standIn(int w, int h) {
        Image* image = Image::create(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = std::hypot((x - w / 2.0f) / (w / 2.0f), (y - h / 2.0f) / (h / 2.0f));
                uint8_t* p = image->getData() + (std::size_t(y) * w + x) * 4;
                p[0] = 200, p[1] = 120, p[2] = 140;
                p[3] = uint8_t(d < 0.6f ? 90 : d < 1 ? 90 * (1 - d) / 0.4f : 0);
            }
        return image;
    }
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

// A face part of the canvas's size with its lower-left corner at the world origin.
Sprite* blankPart() {
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(Image::create(pictures().width, pictures().height)));
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

// A horizontal 40-unit move through the middle of the canvas, as one move of the finger.
struct Stroke {
    Vec2 from, to;
    Stroke() {
        const Pictures& p = pictures();
        from = Vec2(p.width / 2.0f - 20.3f, p.height / 2.0f + 0.4f);
        to = from + Vec2(40, 0);
    }
};

// What one step paints: the union of its footprint, as runs of bytes (offset, length) of the
// canvas, row by row.
struct PaintedRuns {
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t bytes = 0;
};

PaintedRuns paintedRuns(const Stroke& stroke) {
    const Pictures& p = pictures();
    DrawManager* paint = DrawManager::getInstance();
    Sprite* sprite = blankPart();
    Image* canvas = paint->getInitImageIcon(p.canvas);
    std::memset(canvas->getData(), 0, canvas->getDataLen());
    paint->onDrawBegan(stroke.from);
    paint->drawImage(sprite, stroke.to, p.canvas, p.source, DRAWTYPE_COPY, 50, true);
    PaintedRuns painted;
    const uint8_t* bytes = canvas->getData();
    for (int row = 0; row < p.height; ++row)
        for (int x = 0; x < p.width; ++x) {
            const std::size_t start = (std::size_t(row) * p.width + x) * 4;
            if (bytes[start + 3] != 0xff) continue;
            int end = x;
            while (end < p.width && bytes[(std::size_t(row) * p.width + end) * 4 + 3] == 0xff) ++end;
            painted.runs.push_back({start, std::size_t(end - x) * 4});
            painted.bytes += std::size_t(end - x) * 4;
            x = end;
        }
    paint->clearDrawImage(p.canvas);
    return painted;
}

void BM_PaintStep(benchmark::State& state) {
    const Pictures& p = pictures();
    const Stroke stroke;
    DrawManager* paint = DrawManager::getInstance();
    Sprite* sprite = blankPart();
    const PaintedRuns painted = paintedRuns(stroke);
    for (auto _ : state) {
        paint->onDrawBegan(stroke.from);
        paint->setDrawLockNum(0);  // the step alone: BM_CanvasRebuild measures the rebuild
        paint->drawImage(sprite, stroke.to, p.canvas, p.source, DRAWTYPE_COPY, 50, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(painted.bytes));
    state.counters["pixels"] = double(painted.bytes / 4);
    state.SetLabel(p.from + " " + std::to_string(p.width) + " x " + std::to_string(p.height));
}

// The bytes the step paints, copied from the source to the canvas with one memcpy per run: the
// least any paint step that writes these pixels does.
void BM_PaintStepMemcpy(benchmark::State& state) {
    const Pictures& p = pictures();
    const PaintedRuns painted = paintedRuns(Stroke());
    DrawManager* paint = DrawManager::getInstance();
    uint8_t* canvas = paint->getInitImageIcon(p.canvas)->getData();
    const uint8_t* source = paint->getDrawImageIcon(p.source)->getData();
    for (auto _ : state) {
        for (const auto& [offset, length] : painted.runs) std::memcpy(canvas + offset, source + offset, length);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(painted.bytes));
    state.counters["runs"] = double(painted.runs.size());
}

// One memcpy of `bytes` from one buffer to another.
void memcpyBlock(benchmark::State& state, std::size_t bytes) {
    std::vector<uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// As many bytes in one block, for scale.
void BM_PaintStepMemcpyOneBlock(benchmark::State& state) { memcpyBlock(state, paintedRuns(Stroke()).bytes); }

void BM_CanvasRebuild(benchmark::State& state) {
    const Pictures& p = pictures();
    const Image* canvas = p.painted.get();
    for (auto _ : state) {
        auto* texture = new Texture2D();
        texture->initWithImage(canvas);
        benchmark::DoNotOptimize(texture->getPremultipliedPixels());
        texture->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(canvas->getDataLen()));
    state.SetLabel(p.from + " " + std::to_string(p.width) + " x " + std::to_string(p.height) + ", painted all over");
}

void BM_CanvasRebuildMemcpy(benchmark::State& state) {
    memcpyBlock(state, std::size_t(pictures().width) * pictures().height * 4);
}

// The rebuild after one paint step, as the makeup screens do it: only what the step painted.
void BM_CanvasUpdateAfterStep(benchmark::State& state) {
    const Pictures& p = pictures();
    const Stroke stroke;
    DrawManager* paint = DrawManager::getInstance();
    Sprite* sprite = blankPart();
    for (int i = 0; i < 3; ++i) paint->drawImage(sprite, stroke.to, p.canvas, p.source, DRAWTYPE_COPY, 50, true);
    Image* canvas = paint->getInitImageIcon(p.canvas);
    Texture2D* texture = sprite->getTexture();
    const int x0 = int(stroke.from.x) - 5, x1 = int(stroke.to.x) + 50, y0 = p.height - int(stroke.to.y) - 50;
    for (auto _ : state) texture->updateWithImage(canvas, x0, y0, x1 - x0 + 1, 101);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(x1 - x0 + 1) * 101 * 4);
}

BENCHMARK(BM_PaintStep);
BENCHMARK(BM_PaintStepMemcpy);
BENCHMARK(BM_PaintStepMemcpyOneBlock);
BENCHMARK(BM_CanvasRebuild);
BENCHMARK(BM_CanvasRebuildMemcpy);
BENCHMARK(BM_CanvasUpdateAfterStep);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ResetRegistry::resetAll();
    return 0;
}

// One frame of the makeup screen at 1080 x 1920 while the eye-shadow brush is dragged to and fro
// over the girl's lids: the touch move with its paint step, the canvas texture rebuilt every third
// step, the update and the full-window draw. Beside it, the same screen's frame with the finger
// still, and one full-window bilinear blit (the room's background scaled to the window, filtered
// afresh) as the yardstick of what one window of filtered pixels costs on this machine.
//
//   BM_MakeupBrushFrame        one frame of the stroke: move, paint, rebuild, update, draw
//   BM_MakeupBrushUpdate       the same frame without the draw: move, paint, rebuild, update
//   BM_MakeupStillFrame        one frame of the same screen, the brush held still
//   BM_FullWindowBilinearBlit  one 680 x 1210 picture drawn over 1080 x 1920, no cache
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "host/GameSession.h"
#include "BenchSession.h"
#include "MakeupBrush.h"
#include "painting/DrawManager.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kStrokeFrames = MakeupBrush::kStrokeFrames;
constexpr const char* kCanvas = "r_2/huazhuang/ren/r_yanying_0.png";

struct Vanity {
    GameSession session;
    std::unique_ptr<MakeupBrush> brush;

    Vanity() {
        startAtHome(session, kW, kH);
        brush = std::make_unique<MakeupBrush>(session, kW, kH);
    }

    void strokeFrame(int i, bool draw) {
        brush->strokeFrame(i);
        if (draw) benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
    }
};

Vanity& vanity() {
    static auto* shared = new Vanity();  // one game per process, kept to the end
    return *shared;
}

bool painted() {
    engine::Image* file = engine::Image::create();
    file->initWithImageFile(kCanvas);
    const engine::Image* canvas = DrawManager::getInstance()->getInitImageIcon(kCanvas);
    return canvas->getDataLen() == file->getDataLen() &&
           std::memcmp(canvas->getData(), file->getData(), file->getDataLen()) != 0;
}

void BM_MakeupStillFrame(benchmark::State& state) {
    Vanity& v = vanity();
    for (auto _ : state) {
        v.session.frames(1);
        benchmark::DoNotOptimize(v.session.drawFrame(1).getPixels());
    }
}

void stroke(benchmark::State& state, bool draw) {
    Vanity& v = vanity();
    DrawManager::getInstance()->clearDrawImage(kCanvas);
    int i = 0;
    for (auto _ : state) {
        v.strokeFrame(i, draw);
        i = (i + 1) % kStrokeFrames;
    }
    // Shows that the frames measured really paint the lids.
    state.counters["lids_painted"] = painted() ? 1 : 0;
}

void BM_MakeupBrushFrame(benchmark::State& state) { stroke(state, true); }
void BM_MakeupBrushUpdate(benchmark::State& state) { stroke(state, false); }

void BM_FullWindowBilinearBlit(benchmark::State& state) {
    vanity();  // the same resources, loaded by the game
    engine::Texture2D* room = engine::TextureCache::getInstance()->addImage("r_2/huazhuang/bj/r_huazhuang_bj.png");
    engine::PixmanCanvas canvas(kW, kH);
    canvas.setResampleCache(false);
    const float s = float(kW) / room->getPixelsWide();
    const engine::AffineTransform toWindow{s, 0, 0, s, 0, (kH - room->getPixelsHigh() * s) / 2};
    const engine::Size size(room->getPixelsWide(), room->getPixelsHigh());
    const engine::Rect source(0, 0, size.width, size.height);
    for (auto _ : state) {
        canvas.drawTexture(room, source, toWindow, size, 255, engine::Color3B::white());
        benchmark::DoNotOptimize(canvas.getPixels());
    }
}

}  // namespace

BENCHMARK(BM_FullWindowBilinearBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeupStillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeupBrushFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeupBrushUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

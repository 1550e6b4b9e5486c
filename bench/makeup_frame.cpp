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

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "host/GameSession.h"
#include "BenchSession.h"
#include "makeup/HuaZhuangToolView.h"
#include "makeup/HuaZhuangView.h"
#include "painting/DrawManager.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kStrokeFrames = 60;  // one second from the left lid to the right one and back
constexpr const char* kCanvas = "r_2/huazhuang/ren/r_yanying_0.png";

HuaZhuangView* makeupScreen() { return dynamic_cast<HuaZhuangView*>(MainLayer::getInstance()->getUINode()); }

struct Vanity {
    GameSession session;
    HuaZhuangView* view = nullptr;
    engine::Vec2 left, right;  // the finger's window points that put the brush's tip on each lid

    Vanity() {
        startAtHome(session, kW, kH);
        ScreenManager::getInstance()->changeScene(SCENE_HUAZHUANG, true);
        session.wait(5);
        view = makeupScreen();
        tap(session.windowCentreOf(view->getUINode()->getChildByName("duihua")));
        session.wait(3);
        swipeToPageTwo();
        pullUpBrush();
        locateLids();
    }

    void tap(engine::Vec2 at) { session.tap(at.x, at.y); }

    void swipeToPageTwo() {
        const engine::Vec2 mat = session.windowCentreOf(view->getToolView()->getUINode()->getChildByName("bg"));
        session.touchDown(kW * 0.85f, mat.y);
        for (int i = 1; i <= 6; ++i) {
            session.frames(1);
            session.touchMove(kW * (0.85f - 0.5f * i / 6), mat.y);
        }
        session.touchUp(kW * 0.35f, mat.y);
        session.wait(0.4);
    }

    void pullUpBrush() {
        engine::Node* brush = view->getToolView()->getToolNode()->getChildByName("tool2")->getChildByName("yanying");
        const engine::Vec2 at = session.windowCentreOf(brush);
        session.touchDown(at.x, at.y);
        for (int i = 1; i <= 4; ++i) {
            session.frames(1);
            session.touchMove(at.x, at.y - 60.0f * i);
        }
        session.wait(0.6);  // the copy has swung upright
    }

    // The brush paints at its copy's top-left corner: the finger goes 0.8 of the copy's size to
    // the right of and below the point to paint.
    void locateLids() {
        engine::Node* lids = view->getUINode()->getChildByName("nv")->getChildByName("face")->getChildByName("yanying");
        const engine::Size part = lids->getContentSize();
        const float copyW = 70 * scale(), copyH = 120 * scale();
        auto finger = [&](float fx) {
            const engine::Vec2 tip = session.toWindow(lids->convertToWorldSpace(engine::Vec2(part.width * fx, part.height * 0.6f)));
            return engine::Vec2(tip.x + 0.8f * copyW, tip.y + 0.8f * copyH);
        };
        left = finger(0.2f);
        right = finger(0.8f);
    }

    // The drag copy's scale: the window's fit scale times 1.2.
    static float scale() { return std::min(kW / 680.0f, kH / 1210.0f) * 1.2f; }

    void strokeFrame(int i, bool draw) {
        const float t = float(i) / kStrokeFrames, u = t < 0.5f ? 2 * t : 2 - 2 * t;  // there and back
        session.touchMove(left.x + (right.x - left.x) * u, left.y + (right.y - left.y) * u);
        session.frames(1);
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

// Every screen of the game at 1080 x 1920, measured against one full-window bilinear blit in the
// same run, so the figures read the same on any machine:
//
//   BM_AnchorBilinearBlit            one 680 x 1210 picture drawn over 1080 x 1920, no cache: 1x
//   BM_Screen/<screen>/untouched     the frame drawn again with nothing changed (record, compare,
//                                    draw nothing)
//   BM_Screen/<screen>/busy          one frame of the screen as it plays on its own: the game's
//                                    frame and the redraw of what its animations changed
//   BM_Screen/celebration/busy       a frame of the dress-up screen during a stage-end celebration
//                                    (its two star bursts), started anew every 1.5 s
//   BM_WorstFrame/<screen>           the slowest frame of a switch to the screen: 3.2 s of frames
//                                    from the tap to the curtain gone, each run and drawn, started
//                                    1/60 s apart as in the window
//   BM_WorstFrame/photo              the slowest frame from the press of the photo view's "photo"
//                                    button to the platform asked to save it (0.5 s)
//
// Each reports x_blit, its time over the anchor's. The anchor runs first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "BenchSession.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/GameSession.h"
#include "host/ScriptedPlatformHelper.h"
#include "platform/PrintScreenView.h"
#include "platform/StepEndView.h"
#include "shell/MainLayer.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"

namespace {

constexpr int kW = 1080, kH = 1920;
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

GameSession& game() {
    static auto* shared = [] {
        auto* session = new GameSession();  // one game per process, kept to the end
        auto helper = std::make_unique<ScriptedPlatformHelper>();
        helper->setMethod("getSDPictures", "/tmp/marivellonza-bench-photo.png");
        helper->setMethod("savePrintScreen");
        startAtHome(*session, kW, kH, std::move(helper));
        return session;
    }();
    return *shared;
}

double g_anchorSeconds = 0;

void reportRatio(benchmark::State& state, double secondsPerFrame) {
    if (g_anchorSeconds > 0) state.counters["x_blit"] = secondsPerFrame / g_anchorSeconds;
}

void BM_AnchorBilinearBlit(benchmark::State& state) {
    game();  // the same resources, loaded by the game
    engine::Texture2D* room = engine::TextureCache::getInstance()->addImage("r_2/huazhuang/bj/r_huazhuang_bj.png");
    engine::PixmanCanvas canvas(kW, kH);
    canvas.setResampleCache(false);
    const float s = float(kW) / room->getPixelsWide();
    const engine::AffineTransform toWindow{s, 0, 0, s, 0, (kH - room->getPixelsHigh() * s) / 2};
    const engine::Size size(room->getPixelsWide(), room->getPixelsHigh());
    const engine::Rect source(0, 0, size.width, size.height);
    const auto start = Clock::now();
    for (auto _ : state) {
        canvas.drawTexture(room, source, toWindow, size, 255, engine::Color3B::white());
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    g_anchorSeconds = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
}

// Switches to `scene` behind the curtain and waits until the curtain is gone.
void arrive(CURRENTSCENE scene) {
    GameSession& session = game();
    if (ScreenManager::getInstance()->getCurrentScene() == scene) return;
    ScreenManager::getInstance()->changeScene(scene, true);
    for (int i = 0; i < GameSession::framesFor(3.5); ++i) {
        session.frames(1);
        session.drawFrame(1);
    }
}

void untouched(benchmark::State& state, CURRENTSCENE scene) {
    arrive(scene);
    GameSession& session = game();
    session.frames(1);
    session.drawFrame(1);
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
    reportRatio(state, std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations()));
    state.counters["damaged_px"] = double(session.frameDamage().area());
}

void busy(benchmark::State& state, CURRENTSCENE scene) {
    arrive(scene);
    GameSession& session = game();
    double damaged = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        session.frames(1);
        benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
        damaged += double(session.frameDamage().area());
    }
    reportRatio(state, std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations()));
    state.counters["damaged_px"] = damaged / double(state.iterations());
}

// The slowest frame from the switch's start to the curtain gone, per switch; the switch starts
// from the home screen each time so every iteration builds the same screen.
void worstFrame(benchmark::State& state, CURRENTSCENE scene) {
    GameSession& session = game();
    double worst = 0, worstStep = 0, worstDraw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        arrive(scene == SCENE_HOME ? SCENE_DITU : SCENE_HOME);
        state.ResumeTiming();
        ScreenManager::getInstance()->changeScene(scene, true);
        auto tick = Clock::now();
        for (int i = 0; i < GameSession::framesFor(3.2); ++i) {
            // Frames start 1/60 s apart, as the window runs them (a late frame starts at once): the
            // picture decoder's workers get the time between frames they get in play.
            tick = std::max(tick + kFrame, Clock::now());
            std::this_thread::sleep_until(tick);
            const auto t0 = Clock::now();
            session.frames(1);
            const auto t1 = Clock::now();
            benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
            const double total = std::chrono::duration<double>(Clock::now() - t0).count();
            if (total > worst) {
                worst = total;
                worstStep = std::chrono::duration<double>(t1 - t0).count();
                worstDraw = total - worstStep;
            }
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["of_it_game_ms"] = worstStep * 1e3;  // the game's frame (building the screen)
    state.counters["of_it_draw_ms"] = worstDraw * 1e3;
    reportRatio(state, worst);
}

void BM_WorstFramePhoto(benchmark::State& state) {
    GameSession& session = game();
    arrive(SCENE_ZHUANGBAN);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ButtonLayer::getInstance()->onSave(nullptr);
        session.wait(1);
        PrintScreenView* view = nullptr;
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<PrintScreenView*>(child)) view = found;
        const engine::Vec2 at = session.windowCentreOf(view->getUINode()->findDescendantByName("photo"));
        session.touchDown(at.x, at.y);
        session.frames(1);
        session.drawFrame(1);
        state.ResumeTiming();
        for (int i = 0; i < GameSession::framesFor(0.5); ++i) {
            const auto t0 = Clock::now();
            if (i == 0) session.touchUp(at.x, at.y);  // the press: capture written, platform asked later
            session.frames(1);
            benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - t0).count());
        }
        state.PauseTiming();
        view->removeFromParent();
        session.frames(1);
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst * 1e3;
    reportRatio(state, worst);
}

void BM_Celebration(benchmark::State& state) {
    arrive(SCENE_ZHUANGBAN);
    GameSession& session = game();
    double damaged = 0, seconds = 0;
    long frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            state.PauseTiming();
            MainLayer::getInstance()->getUINode()->addChild(StepEndView::create());
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        session.frames(1);
        benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        damaged += double(session.frameDamage().area());
    }
    reportRatio(state, seconds / double(state.iterations()));
    state.counters["damaged_px"] = damaged / double(state.iterations());
}

struct Screen {
    const char* name;
    CURRENTSCENE scene;
};
constexpr Screen kScreens[] = {
    {"home", SCENE_HOME},           {"map", SCENE_DITU},          {"luggage", SCENE_XINGLI},
    {"makeup", SCENE_HUAZHUANG},    {"dressup", SCENE_ZHUANGBAN}, {"flight", SCENE_FEIXING},
    {"shop", SCENE_GOUWU},          {"travel_makeup", SCENE_LVXINGHUAZHUANG},
    {"travel_dressup", SCENE_LVXINGZHUANGBAN}, {"travel_stop", SCENE_LVXING},
};

const bool g_registered = [] {
    benchmark::RegisterBenchmark("BM_AnchorBilinearBlit", BM_AnchorBilinearBlit)->Unit(benchmark::kMillisecond);
    for (const Screen& s : kScreens) {
        const std::string name = s.name;
        const CURRENTSCENE scene = s.scene;
        benchmark::RegisterBenchmark(("BM_Screen/" + name + "/untouched").c_str(),
                                     [scene](benchmark::State& st) { untouched(st, scene); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Screen/" + name + "/busy").c_str(),
                                     [scene](benchmark::State& st) { busy(st, scene); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Screen/celebration/busy", BM_Celebration)->Unit(benchmark::kMillisecond);
    for (const Screen& s : kScreens) {
        const CURRENTSCENE scene = s.scene;
        benchmark::RegisterBenchmark((std::string("BM_WorstFrame/") + s.name).c_str(),
                                     [scene](benchmark::State& st) { worstFrame(st, scene); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
    benchmark::RegisterBenchmark("BM_WorstFrame/photo", BM_WorstFramePhoto)->Unit(benchmark::kMillisecond)->Iterations(3);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

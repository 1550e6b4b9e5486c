// Every screen of the game at 1080 x 1920, measured against one full-window bilinear blit in the
// same run, so the figures read the same on any machine:
//
//   BM_AnchorBilinearBlit            one 680 x 1210 picture drawn over 1080 x 1920, no cache: 1x
//   BM_Screen/<screen>/untouched     the frame drawn again with nothing changed (record, compare,
//                                    draw nothing)
//   BM_Screen/<screen>/busy          one frame of the screen as it plays on its own: the game's
//                                    frame and the redraw of what its animations changed
//   BM_Screen/<scene>/untouched|busy the same for a screen in a given state: the logo's loading
//                                    bar ("logo"), the flight's boarding ("boarding"), its meal
//                                    service ("meal"), its headphones rest game with the meter
//                                    running ("rest_game"), the step changing to the meal or
//                                    the rest ("meal_begins", "rest_begins": the chapter's line
//                                    tapped away, its grey fading out, the tray coming in), the
//                                    headphones game opening ("headphones_popup": its grey fading
//                                    in under it), the makeup screen while the brush paints the
//                                    lids ("makeup_painting"), and each stage-end
//                                    celebration ("celebration_<stage>": dress-up, luggage, the
//                                    flight's result card over its grey layer, the flight's end),
//                                    played as the game plays it: one celebration (its two star
//                                    bursts) from its start to its last particle, then the next;
//                                    "celebration_<stage>_overlap" starts one every 1.5 s, so two
//                                    or three overlap (a heavier load than the game makes).
//                                    The state is reached as the window plays it, every frame
//                                    drawn, so the first frame measured is one of play.
//   BM_WorstFrame/<screen>           the slowest frame of a switch to the screen: 3.2 s of frames
//                                    from the tap to the curtain gone, each run and drawn, started
//                                    1/60 s apart as in the window
//   BM_WorstFrame/photo              the slowest frame from the press of the photo view's "photo"
//                                    button to the platform asked to save it (0.5 s)
//
// Each reports x_blit, its time over the anchor's; a screen in a given state also its slowest
// frame, worst_ms and worst_x (over the anchor), which frame that was (worst_at, from the first
// measured) and how many pixels it changed (worst_damaged_px). The anchor runs first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BenchSession.h"
#include "MakeupBrush.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/GameSession.h"
#include "host/ScriptedPlatformHelper.h"
#include "platform/PrintScreenManager.h"
#include "platform/PrintScreenView.h"
#include "platform/StepEndView.h"
#include "shell/MainLayer.h"
#include "shell/ButtonLayer.h"
#include "shell/ScreenManager.h"
#include "travel/FeiXingDuiHuaView.h"
#include "travel/FeiXingJieGuoView.h"
#include "travel/FeiXingView.h"
#include "travel/FeiXingXiuXiErJiView.h"
#include "travel/FeiXingXiuXiView.h"
#include "travel/XingLiView.h"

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

// Runs `seconds` of the game's frames and draws each one, as the window does: the frame a
// benchmark then measures finds the compositor as play leaves it (its last frame drawn, its
// caches and kept layers in use), not a whole window to draw after frames it never saw.
void play(double seconds) {
    GameSession& session = game();
    for (int i = 0; i < GameSession::framesFor(seconds); ++i) {
        session.frames(1);
        session.drawFrame(1);
    }
}

// A tap as the window delivers it: down, one frame drawn, up.
void tapPlayed(const engine::Vec2& at) {
    GameSession& session = game();
    session.touchDown(at.x, at.y);
    session.frames(1);
    session.drawFrame(1);
    session.touchUp(at.x, at.y);
}

// Switches to `scene` behind the curtain and waits until the curtain is gone.
void arrive(CURRENTSCENE scene) {
    if (ScreenManager::getInstance()->getCurrentScene() == scene) return;
    ScreenManager::getInstance()->changeScene(scene, true);
    play(3.5);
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
    int worstAt = 0;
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
                worstAt = i;
            }
        }
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["of_it_game_ms"] = worstStep * 1e3;  // the game's frame (building the screen)
    state.counters["of_it_draw_ms"] = worstDraw * 1e3;
    state.counters["at_frame"] = worstAt;  // frames from the tap, 1/60 s apart
    reportRatio(state, worst);
}

void BM_WorstFramePhoto(benchmark::State& state) {
    GameSession& session = game();
    arrive(SCENE_ZHUANGBAN);
    // As the window runs it: the platform call waits for the file, the frame never does.
    PrintScreenManager::getInstance()->setWaitsForWrites(false);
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
        // A child opens the view again seconds later at the earliest: by then the file is written.
        PrintScreenManager::getInstance()->finishWrites();
        state.ResumeTiming();
    }
    PrintScreenManager::getInstance()->finishWrites();
    PrintScreenManager::getInstance()->setWaitsForWrites(true);
    state.counters["worst_ms"] = worst * 1e3;
    reportRatio(state, worst);
}

// A screen in a given state. `prepare` brings the game there (switching screens as it needs) and
// `step` runs the game's frame `i` of the scene as it plays (a finger moving, a celebration
// started again), drawn; `warmUp` frames of it are run before the measure.
struct Scene {
    std::string name;
    std::function<void()> prepare;
    std::function<void(long)> step;
    int warmUp = 0;
    int iterations = 0;  // frames measured; 0: as many as the benchmark's time asks
};

void untouchedScene(benchmark::State& state, const Scene& scene) {
    scene.prepare();
    GameSession& session = game();
    scene.step(0);
    session.drawFrame(1);
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
    reportRatio(state, std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations()));
    state.counters["damaged_px"] = double(session.frameDamage().area());
}

void busyScene(benchmark::State& state, const Scene& scene) {
    scene.prepare();
    GameSession& session = game();
    double damaged = 0, seconds = 0, worst = 0, worstDamage = 0;
    long frame = 0, worstAt = 0;
    for (; frame < scene.warmUp; ++frame) {
        scene.step(frame);
        session.drawFrame(1);
    }
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.step(frame++);
        benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
        const double took = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds += took;
        if (took > worst) {
            worst = took;
            worstAt = frame - 1 - scene.warmUp;
            worstDamage = double(session.frameDamage().area());
        }
        damaged += double(session.frameDamage().area());
    }
    reportRatio(state, seconds / double(state.iterations()));
    state.counters["worst_ms"] = worst * 1e3;
    if (g_anchorSeconds > 0) state.counters["worst_x"] = worst / g_anchorSeconds;  // the slowest frame over the blit
    state.counters["worst_at"] = double(worstAt);  // its frame, counted from the first measured
    state.counters["worst_damaged_px"] = worstDamage;
    state.counters["damaged_px"] = damaged / double(state.iterations());
}

// Arrives at `scene` afresh (by way of the home screen), so a scripted stage starts from its
// beginning whatever the benchmark before left.
void arriveAfresh(CURRENTSCENE scene) {
    arrive(scene == SCENE_HOME ? SCENE_DITU : SCENE_HOME);
    arrive(scene);
}

template <typename T> T* screenView() { return dynamic_cast<T*>(MainLayer::getInstance()->getUINode()); }

void plainFrame(long) { game().frames(1); }

// A celebration's frame: the game's frame, and every `period` frames a new StepEndView (its sound
// and two bursts) on `holder()`, as the stage adds it. Its bursts live up to 4.7 s: a period of
// 5 s shows one celebration at a time, as the game does, and the measure covers whole ones, from
// the first frame to the last particle (one before it warms the pictures up). A period of 1.5 s
// overlaps them: three rounds before the measure reach its steady state.
constexpr int kCelebrationFrames = 300;
constexpr int kOverlapPeriod = 90, kOverlapWarmUp = 270;
std::function<void(long)> celebrating(std::function<engine::Node*()> holder, int period) {
    return [holder, period](long frame) {
        if (frame % period == 0)
            if (engine::Node* node = holder()) node->addChild(StepEndView::create());
        game().frames(1);
    };
}

// The flight's chapter line (its dialogue popup) tapped on the first frame, then the game's frames.
constexpr int kStepChangeFrames = 120;
void tappingTheLine(long frame) {
    GameSession& session = game();
    if (frame == 0) {
        auto* line = screenView<FeiXingView>()->getChildOfType<FeiXingDuiHuaView>();
        const engine::Vec2 at = session.windowCentreOf(line->getUINode()->getChildByName("duihua"));
        session.touchDown(at.x, at.y);
        session.frames(1);
        session.touchUp(at.x, at.y);
        return;
    }
    session.frames(1);
}

std::vector<Scene> scenes() {
    static std::unique_ptr<MakeupBrush> brush;
    auto flightAt = [](GAME_STEP step) {
        arriveAfresh(SCENE_FEIXING);
        screenView<FeiXingView>()->changeStep(step);
        play(1.0);
    };
    // The flight at `step` as play reaches it: the opening chapter's line, which the flight shows
    // on arrival and play has long tapped away by then, taken off first.
    auto flightReaching = [](GAME_STEP step) {
        arriveAfresh(SCENE_FEIXING);
        FeiXingView* flight = screenView<FeiXingView>();
        while (auto* line = flight->getChildOfType<FeiXingDuiHuaView>()) line->removeFromParent();
        flight->changeStep(step);
        play(1.0);
    };
    std::vector<Scene> all{
        // The loading bar climbing on the logo, 3 s of it (the logo goes home after 8 s).
        {"logo", [] { arrive(SCENE_LOGO); }, plainFrame, 0, GameSession::framesFor(3)},
        {"boarding", [=] { flightAt(FEIXING_BOARDING); }, plainFrame},
        {"meal", [=] { flightAt(FEIXING_MEAL); play(8); }, plainFrame},
        {"rest_game",
         [=] {
             GameSession& session = game();
             flightAt(FEIXING_REST);
             // The headphones game: the knob turned twice starts the meter, which runs until tapped.
             auto* tray = dynamic_cast<FeiXingXiuXiView*>(screenView<FeiXingView>()->getChildByName("xiuxi_view"));
             FeiXingXiuXiErJiView* popup = FeiXingXiuXiErJiView::create();
             tray->addSUINode(popup);
             play(1.0);
             for (int i = 0; i < 2; ++i) {
                 tapPlayed(session.windowCentreOf(popup->getUINode()->getChildByName("tiao")->getChildByName("tai")));
                 play(0.2);
             }
             play(1.0);
         },
         plainFrame},
        // The flight's step changing as the player sees it: the chapter's line tapped away, its
        // grey layer fading out as the girl walks off (1.3 s), then the meal's (or the rest's)
        // tray and progress bar coming in; 2 s of frames from the tap.
        {"meal_begins", [=] { flightReaching(FEIXING_TALK3); play(1.0); }, tappingTheLine, 0, kStepChangeFrames},
        {"rest_begins", [=] { flightReaching(FEIXING_TALK4); play(1.0); }, tappingTheLine, 0, kStepChangeFrames},
        // The headphones game opening over the rest's tray: its grey layer fading in under the
        // popup scaling in (0.5 s), then 0.5 s of it standing.
        {"headphones_popup",
         [=] {
             flightReaching(FEIXING_REST);
             play(1.0);
         },
         [](long frame) {
             if (frame == 0) {
                 auto* tray = dynamic_cast<FeiXingXiuXiView*>(screenView<FeiXingView>()->getChildByName("xiuxi_view"));
                 tray->addSUINode(FeiXingXiuXiErJiView::create());
             }
             game().frames(1);
         },
         0, GameSession::framesFor(1.0)},
        {"makeup_painting",
         [] {
             if (!brush || screenView<HuaZhuangView>() != brush->view()) {
                 arrive(SCENE_HOME);
                 brush = std::make_unique<MakeupBrush>(game(), kW, kH);
             }
         },
         [](long frame) { brush->strokeFrame(int(frame % MakeupBrush::kStrokeFrames)); }},
    };
    auto dressup = [] { arriveAfresh(SCENE_ZHUANGBAN); };
    auto luggage = [=] {
        arriveAfresh(SCENE_XINGLI);
        screenView<XingLiView>()->changeStep(XINGLI_END);
        play(0.5);
    };
    auto flightResult = [=] { flightAt(FEIXING_RESULT2); };
    auto flightEnd = [=] { flightAt(FEIXING_END); };
    auto onScreen = [] { return MainLayer::getInstance()->getUINode(); };
    auto onResultCard = [] { return screenView<FeiXingView>()->getChildOfType<FeiXingJieGuoView>(); };
    struct Stage {
        const char* name;
        std::function<void()> prepare;
        std::function<engine::Node*()> holder;
    };
    const Stage stages[] = {{"dressup", dressup, onScreen},
                            {"luggage", luggage, onScreen},
                            {"flight_result", flightResult, onResultCard},
                            {"flight", flightEnd, onScreen}};
    for (const Stage& stage : stages)
        all.push_back({std::string("celebration_") + stage.name, stage.prepare,
                       celebrating(stage.holder, kCelebrationFrames), kCelebrationFrames, 2 * kCelebrationFrames});
    for (const Stage& stage : stages)
        all.push_back({std::string("celebration_") + stage.name + "_overlap", stage.prepare,
                       celebrating(stage.holder, kOverlapPeriod), kOverlapWarmUp});
    return all;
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
    for (const Scene& scene : scenes()) {
        const std::string name = scene.name;
        benchmark::RegisterBenchmark(("BM_Screen/" + name + "/untouched").c_str(),
                                     [scene](benchmark::State& st) { untouchedScene(st, scene); })
            ->Unit(benchmark::kMicrosecond);
        auto* busy = benchmark::RegisterBenchmark(("BM_Screen/" + name + "/busy").c_str(),
                                                  [scene](benchmark::State& st) { busyScene(st, scene); });
        busy->Unit(benchmark::kMillisecond);
        if (scene.iterations > 0) busy->Iterations(scene.iterations);
    }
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

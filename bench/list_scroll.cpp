// Scrolling an item list of 100 items at 1080 x 1920 by a finger dragged up over 2 s, one frame
// per iteration (the frame's update and the full-window draw), next to a frame of the same scene
// with the list hidden. The game runs headless behind a room of the demo background, as on a
// styling screen.
//
//   BM_ListScroll              one frame of the drag: the touch move, the scroll, the draw
//   BM_ListScrollWithoutList   one frame of the same room without the list
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/game/views/DemoList.h"
#include "engine/base/Log.h"
#include "host/GameSession.h"
#include "BenchSession.h"
#include "shell/MainLayer.h"
#include "views/BaseView.h"
#include "views/ReaderManager.h"

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr int kDragFrames = 120;  // 2 s

struct Room {
    GameSession session;
    DemoListView* list = nullptr;

    Room() {
        startAtHome(session, kW, kH);
        BaseView* room = BaseView::create();
        engine::Node* bg = ReaderManager::getNodeFromStudio("demo/views_demo.csb", ALIGN_CENTER, SCALE_BIG, 680, 1210);
        room->addChild(bg);
        list = DemoListView::create();
        room->addChild(list);
        MainLayer::getInstance()->addChild(room);
        session.frames(1);
        list->addList(100, 1);
        session.wait(0.6);
    }

    // Frame `i` of the drag from near the bottom of the list to near its top; returns how far the
    // list scrolled in that frame (design units).
    float dragFrame(int i) {
        const float x = kW * 0.84f, y0 = kH * 0.8f, y1 = kH * 0.2f;
        const float y = y0 + (y1 - y0) * float(i) / (kDragFrames - 1);
        engine::TableView* table = list->getTableView();
        if (i == 0) table->setContentOffset(table->minContainerOffset());
        const float before = table->getContentOffset().y;
        if (i == 0) {
            session.touchDown(x, y);
        } else {
            session.touchMove(x, y);
        }
        session.frames(1);
        benchmark::DoNotOptimize(session.drawFrame(1).getPixels());
        if (i == kDragFrames - 1) session.touchUp(x, y);
        return table->getContentOffset().y - before;
    }
};

Room& room() {
    static auto* shared = new Room();  // one game per process, kept to the end
    return *shared;
}

void BM_ListScrollWithoutList(benchmark::State& state) {
    Room& r = room();
    r.list->setVisible(false);
    for (auto _ : state) {
        r.session.frames(1);
        benchmark::DoNotOptimize(r.session.drawFrame(1).getPixels());
    }
    r.list->setVisible(true);
}

void BM_ListScroll(benchmark::State& state) {
    Room& r = room();
    int i = 0;
    double scrolled = 0;
    for (auto _ : state) {
        scrolled += r.dragFrame(i);
        i = (i + 1) % kDragFrames;
    }
    if (i != 0) r.session.touchUp(0, 0);
    // Shows that the frames measured really scroll (about 6 units a frame).
    state.counters["units_per_frame"] = scrolled / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_ListScrollWithoutList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListScroll)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

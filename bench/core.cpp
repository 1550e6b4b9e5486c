// The engine core's per-frame costs: stepping many actions, and dispatching one touch.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

using namespace engine;

// One frame of the action manager and the scheduler with `n` running actions on n / 4 nodes:
// moves, fades, and looping sequences with callbacks, as a busy screen has them.
static void BM_FrameWithRunningActions(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTests();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    const int actions = static_cast<int>(state.range(0));
    int calls = 0;
    for (int i = 0; i < actions / 4; ++i) {
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(RepeatForever::create(MoveBy::create(1.0 + i % 7 * 0.1, Vec2(10, 5))));
        node->runAction(RepeatForever::create(RotateBy::create(2.0, 360)));
        node->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.5, 100), FadeTo::create(0.5, 255))));
        node->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.25 + i % 5 * 0.05), CallFunc::create([&calls] { ++calls; }))));
    }
    director->advanceFrames(1);
    for (auto _ : state) director->mainLoop(1.0 / 60.0);
    state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    benchmark::DoNotOptimize(calls);
    director->resetForTests();
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One touch (began + ended) through `n` scene-graph listeners on nested nodes, none of which claims
// it, plus a few fixed-priority ones: the worst case, every listener is asked.
static void BM_TouchDispatch(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->resetForTests();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    EventDispatcher* dispatcher = director->getEventDispatcher();
    const int listeners = static_cast<int>(state.range(0));
    int asked = 0;
    Node* parent = scene;
    for (int i = 0; i < listeners; ++i) {
        Node* node = Node::create();
        node->setLocalZOrder(i % 3);
        (i % 10 == 0 ? static_cast<Node*>(scene) : parent)->addChild(node);
        if (i % 10 == 0) parent = node;
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [&asked](Touch*, Event*) { ++asked; return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    }
    for (int p = -5; p < 0; ++p) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&asked](Touch*, Event*) { ++asked; return false; };
        dispatcher->addEventListenerWithFixedPriority(l, p);
    }
    for (auto _ : state) {
        dispatcher->touchBegan(0, {100, 100});
        dispatcher->touchEnded(0, {100, 100});
    }
    benchmark::DoNotOptimize(asked);
    director->resetForTests();
}
BENCHMARK(BM_TouchDispatch)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

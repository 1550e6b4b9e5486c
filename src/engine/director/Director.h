// The director: the window's size and safe area, the running scene and the frame loop.
//
// A host calls `mainLoop(dt)` once per frame: the window host with real time,
// tests and the headless host through `advanceFrames()` on the virtual clock, which counts whole
// frames (time = frames × interval, no drift). One frame:
//   1. tasks posted from other threads run (performInMainThread),
//   2. actions step, then node updates and timers,
//   3. the autorelease pool is drained.
// Drawing is separate (drawScene) so that headless runs draw only when a picture is asked for.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class Canvas;
class EventDispatcher;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    // ---- window -------------------------------------------------------------------------------
    Size getWinSize() const { return _winSize; }
    // Hosts set the window size before the game starts (and on resize). Until then, and after
    // resetForTests(), the window is a plain 480 x 800 portrait.
    void setWinSize(const Size& size) { _winSize = size; }
    static Size getDefaultWinSize();
    // The part of the window not covered by notches or bars; the whole window by default.
    Rect getSafeAreaRect() const;
    void setSafeAreaRect(const Rect& rect) { _safeArea = rect; _safeAreaSet = true; }
    View* getOpenGLView() const { return _view.get(); }
    void setOpenGLView(View* view);

    // ---- frame loop ---------------------------------------------------------------------------
    double getAnimationInterval() const { return _interval; }
    void setAnimationInterval(double seconds) { _interval = seconds; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    // Stopping makes the host stop calling frames; the virtual clock does not move meanwhile.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // One frame of dt seconds (see the header comment).
    void mainLoop(double dt);
    // `count` frames of the frame interval each, skipped while the loop is stopped.
    void advanceFrames(int count);
    // Frames run so far and the virtual time they make (frames × interval, plus what frames of
    // another length added).
    long long getFrameCount() const { return _frames; }
    double getTotalTime() const { return _totalTime; }

    // ---- scene --------------------------------------------------------------------------------
    Scene* getRunningScene() const { return _runningScene.get(); }
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene) { runWithScene(scene); }
    // Draws the running scene onto a canvas of the window's size.
    void drawScene(Canvas& canvas);

    // ---- caches -------------------------------------------------------------------------------
    // Asks every registered cache to drop what no node uses any more.
    void purgeCachedData();
    void addPurgeHook(std::function<void()> hook) { _purgeHooks.push_back(std::move(hook)); }

    // ---- threads ------------------------------------------------------------------------------
    // Queues `task` to run on the frame loop's thread at the start of the next frame. Thread-safe.
    void performInMainThread(std::function<void()> task);
    std::size_t pendingTaskCount() const;

    // ---- subsystems ---------------------------------------------------------------------------
    ActionManager* getActionManager() const { return _actions.get(); }
    Scheduler* getScheduler() const { return _scheduler.get(); }
    EventDispatcher* getEventDispatcher() const { return _dispatcher.get(); }

    // Tests only: forget the scene, actions, timers, listeners and tasks, and restore defaults.
    void resetForTests();

private:
    Director();
    void runPendingTasks();

    Size _winSize = getDefaultWinSize();
    Rect _safeArea;
    bool _safeAreaSet = false;
    RefPtr<View> _view;
    double _interval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    long long _frames = 0;
    double _offStepTime = 0;  // what frames of another length than the interval added or took
    double _totalTime = 0;
    RefPtr<Scene> _runningScene;
    std::vector<std::function<void()>> _purgeHooks;
    mutable std::mutex _taskMutex;
    std::vector<std::function<void()>> _tasks;
    std::unique_ptr<ActionManager> _actions;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<EventDispatcher> _dispatcher;
};

}  // namespace engine

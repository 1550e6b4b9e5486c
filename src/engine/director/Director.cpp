/*
 * Steps the game frame by frame, while drawing is a separate call that visits the running scene.
 * Each step runs queued tasks, then actions, then the scheduler, and drains the autorelease pool
 * last. A mutex guards the task queue alone, so other threads hand work over through it.
 */
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit call back into it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Size Director::getDefaultWinSize() { return Size(480, 800); }

Director::Director()
    : _actions(std::make_unique<ActionManager>()),
      _scheduler(std::make_unique<Scheduler>()),
      _dispatcher(std::make_unique<EventDispatcher>()) {}

Rect Director::getSafeAreaRect() const {
    if (_safeAreaSet) return _safeArea;
    return {0, 0, _winSize.width, _winSize.height};
}

void Director::setOpenGLView(View* view) { _view = view; }

void Director::runWithScene(Scene* scene) {
    if (_runningScene.get() == scene) return;
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
    }
    // This can drop the last reference to the old scene, so its onExit() and cleanup() have to
    // come first. Null leaves no scene running.
    _runningScene = scene;
    if (_runningScene) _runningScene->onEnter();
}

void Director::runPendingTasks() {
    std::vector<std::function<void()>> tasks;
    {
        // The swap empties the queue under the lock and the tasks run outside it, so a task can
        // queue another without deadlock; that one waits for the next frame.
        std::lock_guard<std::mutex> lock(_taskMutex);
        tasks.swap(_tasks);
    }
    for (auto& task : tasks) task();
}

void Director::mainLoop(double dt) {
    ++_frames;
    // Frames of the interval count as frames × interval (no drift); any other step adds itself.
    if (dt != _interval) _offStepTime += dt - _interval;
    // With an interval of 1/60, 60 regular frames give 1.0; a further step of 0.5 adds 0.5 - 1/60
    // to the offset, so 61 frames give 1.5.
    _totalTime = static_cast<double>(_frames) * _interval + _offStepTime;
    runPendingTasks();
    _actions->update(dt);
    _scheduler->update(dt);
    AutoreleasePool::drain();
}

void Director::advanceFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Tested before each frame, so a frame that stops the animation ends the run early.
        if (!_animating) return;
        mainLoop(_interval);
    }
}

void Director::drawScene(Canvas& canvas) {
    if (_runningScene) _runningScene->visit(canvas, AffineTransform::identity(), 1.0f);
}

void Director::purgeCachedData() {
    for (auto& hook : _purgeHooks) hook();
}

void Director::performInMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_taskMutex);
    _tasks.push_back(std::move(task));
}

std::size_t Director::pendingTaskCount() const {
    std::lock_guard<std::mutex> lock(_taskMutex);
    return _tasks.size();
}

void Director::resetForTests() {
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene.reset();
    }
    _actions->removeAllActions();
    _dispatcher->removeAllEventListeners();
    // Drained after the scene and listeners let go, so pending releases land here and not in the
    // next test's first frame.
    AutoreleasePool::drain();
    {
        std::lock_guard<std::mutex> lock(_taskMutex);
        _tasks.clear();
    }
    _view.reset();
    _winSize = getDefaultWinSize();
    _safeAreaSet = false;
    _interval = 1.0 / 60.0;
    _displayStats = false;
    _animating = true;
    _frames = 0;
    _totalTime = 0;
    _offStepTime = 0;
}

}  // namespace engine

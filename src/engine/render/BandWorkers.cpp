/*
 * Publishes one job to waiting threads by advancing a generation counter under the mutex, runs
 * band 0 on the caller, then blocks until the pending count reaches zero.
 */
#include "engine/render/BandWorkers.h"

namespace engine {

BandWorkers::BandWorkers(int count) {
    for (int i = 1; i < count; ++i) _threads.emplace_back([this, i] { loop(i); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
}

void BandWorkers::run(const std::function<void(int)>& job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _job = &job;
        _pending = int(_threads.size());
        ++_generation;
    }
    _wake.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _pending == 0; });
    _job = nullptr;
}

void BandWorkers::loop(int band) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        // The generation test catches a job posted before this thread began waiting, and sends
        // spurious wakeups back to sleep.
        _wake.wait(lock, [&] { return _stop || _generation != seen; });
        if (_stop) return;
        seen = _generation;
        const std::function<void(int)>* job = _job;
        // The job runs unlocked, otherwise the bands would take turns instead of overlapping.
        lock.unlock();
        (*job)(band);
        lock.lock();
        if (--_pending == 0) _done.notify_one();
    }
}

}  // namespace engine

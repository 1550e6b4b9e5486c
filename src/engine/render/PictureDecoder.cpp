#include "engine/render/PictureDecoder.h"

#include <deque>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pthread.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <thread>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Two workers: a screen's pictures are decoded well within the curtain's time with two, and the
// main thread and the compositor's band threads keep the rest of a phone's cores.
constexpr int kWorkers = 2;
// The workers' niceness: a tenth of a core's weight beside the main thread when both want it.
constexpr int kWorkerNice = 10;

class Pool;
Pool& pool();

class Pool {
public:
    Pool() {
#if defined(__GLIBC__)
        // glibc gives each thread that allocates an arena of its own, and a freed picture's pages
        // stay in the arena that made them: the workers' decode buffers would keep several
        // megabytes each beside the main thread's heap. One arena for the process keeps what is
        // freed reusable by every thread; the workers allocate a few times a screen switch.
        mallopt(M_ARENA_MAX, 1);
        // Frame-sized buffers (kept samples, a still-layer canvas, the dissolve's capture, the
        // photo's copy) come and go at every screen switch. glibc maps each one anew and returns
        // it on free, or trims it off the heap's top, so every new one is page-faulted in again:
        // a third of a switch's slowest frames was the kernel handing out zeroed pages. Taken from
        // the heap and kept there (up to 64 MiB free at its top), they are reused as they are.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
        for (int i = 0; i < kWorkers; ++i) _threads.emplace_back([this] { work(); });
        // A copy of the process made by fork() has only the thread that forked. The workers are
        // parked first, so none is inside a decode (or the allocator) at that moment and no job is
        // left half done; the copy then decodes every picture on its own thread.
        pthread_atfork([] { pool().beforeFork(); }, [] { pool().afterForkInParent(); },
                       [] { pool().afterForkInChild(); });
    }
    ~Pool() {
        if (_forked) {  // the threads belong to the process this one was copied from
            for (std::thread& t : _threads) t.detach();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (std::thread& t : _threads) t.join();
    }
    void add(const std::shared_ptr<PictureDecoder::Job>& job) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_forked) return;  // no workers: take() decodes it
            _queue.push_back(job);
        }
        _wake.notify_one();
    }

    // fork() handlers: the pool's lock is held across the fork with every worker idle.
    void beforeFork() {
        _mutex.lock();
        while (_busy > 0) {
            std::unique_lock<std::mutex> lock(_mutex, std::adopt_lock);
            _idle.wait(lock);
            lock.release();
        }
    }
    void afterForkInParent() { _mutex.unlock(); }
    void afterForkInChild() {
        _forked = true;
        _queue.clear();
        _mutex.unlock();
    }

private:
    void work() {
#if defined(__linux__)
        // Behind the main thread: a decode never preempts a frame on waking (batch threads do not
        // preempt the running one), and where the cores are busy the frame gets the larger share.
        // Not idle priority: a frame that waits for a picture a worker has begun must not wait
        // behind every other busy thread of the machine.
        const sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kWorkerNice);
#endif
        for (;;) {
            std::weak_ptr<PictureDecoder::Job> next;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_stopping) return;
                next = std::move(_queue.front());
                _queue.pop_front();
                ++_busy;
            }
            // A job its texture let go of is not worth the time.
            if (std::shared_ptr<PictureDecoder::Job> job = next.lock()) job->runIfQueued();
            {
                std::lock_guard<std::mutex> lock(_mutex);
                --_busy;
            }
            _idle.notify_all();
        }
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::weak_ptr<PictureDecoder::Job>> _queue;
    bool _stopping = false;
    std::condition_variable _idle;  // a worker finished a job
    int _busy = 0;                  // workers inside a job
    bool _forked = false;           // this is a copy made by fork(): it has no workers
    std::vector<std::thread> _threads;
};

Pool& pool() {
    static Pool instance;  // joined at exit; queued jobs are then decoded by whoever takes them
    return instance;
}

}  // namespace

PremultipliedPicture PictureDecoder::decodeNow(const std::vector<uint8_t>& png) {
    PremultipliedPicture picture;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!Image::decodePng(png.data(), png.size(), w, h, rgba, picture.error)) return picture;
    if (!Texture2D::premultiplyPicture(rgba.data(), w, h, picture)) picture.error = "no memory for its pixels";
    return picture;
}

bool PictureDecoder::Job::runIfQueued() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_state != State::Queued) return false;
        _state = State::Running;
    }
    PremultipliedPicture result = decodeNow(_png);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _result = std::move(result);
        _png = std::vector<uint8_t>();  // the file's bytes are not needed once decoded
        _state = State::Done;
    }
    _done.notify_all();
    return true;
}

bool PictureDecoder::Job::isDone() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state == State::Done;
}

PremultipliedPicture PictureDecoder::Job::take() {
    runIfQueued();
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [this] { return _state == State::Done; });
    return std::move(_result);
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::decode(std::vector<uint8_t> png) {
    auto job = std::make_shared<Job>(std::move(png));
    pool().add(job);
    return job;
}

}  // namespace engine

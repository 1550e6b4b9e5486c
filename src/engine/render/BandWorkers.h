// The threads that draw the bands of a large draw: band 0 on the calling thread, bands 1..n-1 on
// threads of their own, started once and kept waiting between draws.
//
// A job is a function of the band number; run() returns when every band has finished it. The
// workers never touch anything but what the job does, so the job alone decides what a band
// draws. Not for concurrent use: one run at a time, from the canvas's own thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandWorkers {
public:
    // `count` bands (>= 1): count − 1 threads.
    explicit BandWorkers(int count);
    // Stops and joins the threads.
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    // Calls job(0) here and job(1) .. job(count − 1) on the workers; returns when all are done.
    void run(const std::function<void(int)>& job);

private:
    void loop(int band);

    std::vector<std::thread> _threads;
    std::mutex _mutex;
    std::condition_variable _wake, _done;
    const std::function<void(int)>* _job = nullptr;
    unsigned _generation = 0;
    int _pending = 0;
    bool _stop = false;
};

}  // namespace engine

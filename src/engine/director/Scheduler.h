// Per-frame callbacks of nodes: update(dt) for nodes that asked for it, and named timers.
// Runs after the actions each frame. Timers of a node that is off the stage are paused.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    // `repeat` extra calls after the first (-1 for ever); `interval` 0 means every frame.
    void schedule(const std::function<void(float)>& callback, Node* target, float interval, int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    // Runs every due callback; dt in seconds.
    void update(double dt);

private:
    struct Entry {
        Node* target = nullptr;  // not owned
        bool isUpdate = false;
        std::function<void(float)> callback;
        std::string key;
        double interval = 0, delay = 0, elapsed = 0;
        int repeat = -1;
        int calls = 0;
        bool paused = false;
        bool removed = false;
        bool started = false;
    };
    void compact();
    std::vector<Entry> _entries;
    bool _updating = false;
    bool _needsCompact = false;
};

}  // namespace engine

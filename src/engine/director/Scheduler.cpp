/*
 * Calls node updates and named timers from one list, in the order they were added. Cancelling
 * marks an entry as removed, and compact() erases it later; while update() walks the list the
 * erasing is held back so that indices stay valid. The mark is checked before each entry's turn,
 * so a cancel made inside a callback works at once. Targets are plain pointers, so a node must be
 * unscheduled before it is destroyed.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    // Entries marked removed do not count, so a node can unschedule and schedule again within one
    // frame. A live entry is kept as it is, including its paused flag.
    for (Entry& e : _entries)
        if (!e.removed && e.isUpdate && e.target == target) return;
    Entry e;
    e.target = target;
    e.isUpdate = true;
    e.paused = paused;
    _entries.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Entry& e : _entries)
        if (e.isUpdate && e.target == target) e.removed = true;
    _needsCompact = true;
    if (!_updating) compact();
}

void Scheduler::schedule(const std::function<void(float)>& callback, Node* target, float interval, int repeat,
                         float delay, bool paused, const std::string& key) {
    // Scheduling an existing key again replaces its timing.
    for (Entry& e : _entries) {
        if (!e.removed && !e.isUpdate && e.target == target && e.key == key) e.removed = true;
    }
    Entry e;
    e.target = target;
    e.callback = callback;
    e.key = key;
    e.interval = interval;
    e.repeat = repeat;
    e.delay = delay;
    e.paused = paused;
    _entries.push_back(std::move(e));
    _needsCompact = true;
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (Entry& e : _entries)
        if (!e.isUpdate && e.target == target && e.key == key) e.removed = true;
    _needsCompact = true;
    if (!_updating) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    bool any = false;
    for (Entry& e : _entries)
        if (e.target == target && !e.removed) e.removed = any = true;
    if (!any) return;
    _needsCompact = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(Node* target) {
    for (Entry& e : _entries)
        if (e.target == target) e.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (Entry& e : _entries)
        if (e.target == target) e.paused = false;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const Entry& e : _entries)
        if (!e.removed && !e.isUpdate && e.target == target && e.key == key) return true;
    return false;
}

void Scheduler::update(double dt) {
    _updating = true;
    // The count is fixed up front, so entries added by callbacks get their first turn in the next
    // frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access: callbacks may append entries (the vector may reallocate).
        if (_entries[i].removed || _entries[i].paused) continue;
        Node* target = _entries[i].target;
        // Keeps the node alive through its own turn, as the callback may drop the last other
        // reference.
        RefPtr<Node> keep(target);
        if (_entries[i].isUpdate) {
            target->update(static_cast<float>(dt));
            continue;
        }
        Entry& e = _entries[i];
        e.elapsed += dt;
        // The first call waits for delay plus interval, later ones for the interval: delay 1 and
        // interval 0.5 fire at 1.5, 2.0 and 2.5 seconds.
        const double due = e.started ? e.interval : e.delay + e.interval;
        // The tolerance lets a sum of frame steps that rounds to just under the due time still
        // fire in this frame.
        if (e.elapsed + Action::kTimeEpsilon < due) continue;
        const float passed = static_cast<float>(e.elapsed);
        // Carries the overshoot into the next period: 0.6 elapsed of 0.5 leaves 0.1. A timer fires
        // at most once per frame, so a long frame's backlog is worked off over the following ones.
        e.elapsed -= due;
        if (e.interval <= 0) e.elapsed = 0;
        e.started = true;
        ++e.calls;
        // The first call is not a repeat: with repeat 2 the third call is the last. A negative
        // repeat never ends.
        const bool last = e.repeat >= 0 && e.calls > e.repeat;
        // Marked before the callback runs, because e may dangle afterwards if the callback appends
        // entries.
        if (last) e.removed = true;
        std::function<void(float)> callback = e.callback;  // the entry may move during the call
        callback(passed);
        if (last) _needsCompact = true;
    }
    _updating = false;
    compact();
}

void Scheduler::compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                   _entries.end());
}

}  // namespace engine

/*
 * Counts references on engine objects and keeps one process-wide list of deferred releases, with
 * an entry for each autorelease() call. Neither is locked, so they must be used from one thread.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain() on an object that has already been destroyed");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release() called more often than retain()");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Swapping empties the pool first, so a destructor that autoreleases something appends to the
    // pool and not to the list being iterated.
    pending.swap(pool());
    for (Ref* object : pending) object->release();
}

std::size_t AutoreleasePool::pendingCount() { return pool().size(); }

}  // namespace engine

// Reference counting for engine objects.
//
// Every node, action, texture and listener derives from Ref. An object starts with one reference
// held by its creator. `autorelease()` hands that reference to the AutoreleasePool, which releases
// it when the frame ends; whoever wants to keep the object past the frame retains it (adding a
// node as a child retains it). RefPtr<T> is the owning smart pointer for fields that keep an object
// alive, so a reader sees ownership in the type.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // ---- counting ---------------------------------------------------------------------------
    void retain();
    // Drops one reference; the object deletes itself when the count reaches 0.
    void release();
    // Queues one release for the end of the current frame; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned _referenceCount = 1;
};

// The pool of pending releases. The frame loop drains it once per frame, after drawing.
class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases every object queued so far (objects queued while draining wait for the next drain).
    static void drain();
    static std::size_t pendingCount();
};

// Owning pointer: retains on assignment, releases on reset or destruction.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { if (_object) _object->release(); }

    RefPtr& operator=(T* object) { reset(object); return *this; }
    RefPtr& operator=(const RefPtr& other) { reset(other._object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = _object;
            _object = std::exchange(other._object, nullptr);
            if (old) old->release();
        }
        return *this;
    }

    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = _object;
        _object = object;
        if (old) old->release();
    }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }

private:
    T* _object = nullptr;
};

// The engine's two-phase creation: allocate, init(), autorelease; an object whose init() fails is
// destroyed and null is returned. T needs a default constructor reachable from here and bool init().
template <typename T, typename... Args>
T* createAndInit(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

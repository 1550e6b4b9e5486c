// A vector of plain values whose resize() leaves new elements uninitialised, for frame-sized
// buffers that are written whole right after they are made (kept samples, copies of a frame).
// Zeroing such a buffer first costs as much again as writing it: the pages are faulted in by the
// zeroing, then every byte is written a second time. assign(n, value) still fills as usual.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    static_assert(std::is_trivially_default_constructible_v<T>, "only for plain values");
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
#ifndef NDEBUG
    // Debug builds fill new memory with a pattern, so that a byte left unwritten shows in the
    // frames (the compositor's equality tests) instead of passing as the zero it happened to be.
    T* allocate(std::size_t n) {
        T* p = std::allocator<T>::allocate(n);
        std::memset(static_cast<void*>(p), 0xA5, n * sizeof(T));
        return p;
    }
#endif
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
    // Value-initialisation (what resize() asks for) becomes default-initialisation: nothing written.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <typename T>
using UninitialisedVector = std::vector<T, UninitialisedAllocator<T>>;

}  // namespace engine

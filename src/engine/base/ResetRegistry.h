// Lets tests put every process-wide singleton back to its first-use state between cases.
//
// A singleton registers a reset function when it is first created; resetAll() runs them all (newest
// first) and forgets them, so the next getInstance() creates a fresh object. Games never call it.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/base/Ref.h"

namespace engine {

class ResetRegistry {
public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

// The game's singletons: made on first use by `make` and kept in a static pointer; resetAll()
// destroys the object (release for engine objects, which then hold one reference of their own, so
// the scene tree alone does not keep the only one) and the next call makes a fresh one. `then`
// runs once the pointer is stored, for set-up that already asks for the instance. Call it from one
// getInstance() each: the static belongs to that call site's lambda type.
template <typename T, typename Make, typename Then = void (*)(T*)>
T* singleton(Make make, Then then = [](T*) {}) {
    static T* instance = nullptr;
    if (!instance) {
        instance = make();
        if constexpr (std::is_base_of_v<Ref, T>) instance->retain();
        ResetRegistry::add([] {
            if constexpr (std::is_base_of_v<Ref, T>) instance->release();
            else delete instance;
            instance = nullptr;
        });
        then(instance);
    }
    return instance;
}

}  // namespace engine

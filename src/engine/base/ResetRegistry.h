// Lets tests put every process-wide singleton back to its first-use state between cases.
//
// A singleton registers a reset function when it is first created; resetAll() runs them all (newest
// first) and forgets them, so the next getInstance() creates a fresh object. Games never call it.
#pragma once

#include <functional>

namespace engine {

class ResetRegistry {
public:
    static void add(std::function<void()> reset);
    static void resetAll();
};

}  // namespace engine

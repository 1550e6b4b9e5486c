/*
 * Collects reset callbacks in a process-wide list and runs them backwards.
 */
#include "engine/base/ResetRegistry.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void ResetRegistry::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ResetRegistry::resetAll() {
    std::vector<std::function<void()>> list;
    // Emptied before running, so a reset that creates a singleton again registers it for the next
    // resetAll().
    list.swap(resets());
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

}  // namespace engine

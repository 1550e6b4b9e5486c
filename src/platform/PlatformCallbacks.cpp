/*
 * Passes native callbacks to game code in two stages. deliver() checks the name against a fixed
 * list and queues a task, and run() later looks up the handler on the main thread. The handler
 * table has no lock, so setHandler() and run() must stay on that thread.
 */
#include "platform/PlatformCallbacks.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {
std::map<std::string, PlatformCallbacks::Handler>& handlers() {
    static std::map<std::string, PlatformCallbacks::Handler> table;
    return table;
}
}  // namespace

const std::vector<std::pair<std::string, std::string>>& PlatformCallbacks::all() {
    static const std::vector<std::pair<std::string, std::string>> list = {
        {"ADRewardVideoManager", "onRewardVideoSuccess"},
        {"ADRewardVideoManager", "onRewardVideoClose"},
        {"ADRewardVideoManager", "onRewardVideoCloseComplete"},
        {"ADBannerManager", "onBannerSuccess"},
        {"ADOpenManager", "onOpenSuccess"},
        {"ADOpenManager", "onOpenFail"},
        {"ADOpenManager", "onOpenEnd"},
    };
    return list;
}

bool PlatformCallbacks::isKnown(const std::string& method) {
    // Only the method name is compared, so names must be unique across the classes in the list.
    for (const auto& entry : all())
        if (entry.second == method) return true;
    return false;
}

void PlatformCallbacks::setHandler(const std::string& method, Handler handler) {
    handlers()[method] = std::move(handler);
}

void PlatformCallbacks::deliver(const std::string& method) {
    if (!isKnown(method)) {
        engine::Log::write("platform", "unknown callback \"" + method + "\" ignored");
        return;
    }
    // The name is captured by copy because the caller's string may be gone when the task runs. The
    // handler is looked up then too, so one replaced in the meantime takes effect.
    engine::Director::getInstance()->performInMainThread([method] { run(method); });
}

void PlatformCallbacks::run(const std::string& method) {
    auto it = handlers().find(method);
    // A callback with no handler, or with an empty one, is silently dropped.
    if (it != handlers().end() && it->second) it->second();
}

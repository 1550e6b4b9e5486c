// The native callbacks the Android side sends back (advert loaded, closed, failed), by method name.
//
// Whatever thread a callback arrives on, deliver() only queues it; its handler runs on the frame
// loop's thread at the start of the next frame, where every game object may be touched.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class PlatformCallbacks {
public:
    using Handler = std::function<void()>;

    // The callbacks as (Java class, static native method) pairs, e.g. ("ADBannerManager",
    // "onBannerSuccess"). All take no arguments and return void.
    static const std::vector<std::pair<std::string, std::string>>& all();
    // Whether `method` names one of them.
    static bool isKnown(const std::string& method);

    // The game sets what each callback does (replacing an earlier handler). Frame-loop thread only.
    static void setHandler(const std::string& method, Handler handler);
    // Thread-safe: queues the handler of `method` onto the frame loop. Unknown names are logged.
    static void deliver(const std::string& method);
    // Runs the handler at once (frame-loop thread only); what the queued task does.
    static void run(const std::string& method);
};

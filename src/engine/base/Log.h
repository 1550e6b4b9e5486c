// The engine's log: one line per event, tagged with the subsystem ("png", "scene", "settings").
//
// Bad data from outside (a missing file, a corrupt settings store, a malformed scene file) is
// logged once with its tag and the name of the thing; the caller then goes on with a safe value.
// Lines go to stderr unless a sink is installed (tests install one to assert on what was logged).
#pragma once

#include <functional>
#include <string>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string& tag, const std::string& message)>;

    static void write(const std::string& tag, const std::string& message);
    // printf-style convenience.
    static void writef(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Replaces the destination of log lines; an empty sink restores stderr. Returns the old sink.
    static Sink setSink(Sink sink);
};

}  // namespace engine

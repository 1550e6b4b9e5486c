/*
 * Sends each line to the installed sink, or to stderr without one; a mutex guards the sink's
 * replacement and lookup.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::write(const std::string& tag, const std::string& message) {
    // The sink is copied under the lock but called after its release, so a sink may itself log or
    // call setSink without deadlocking.
    Sink current;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        current = sink();
    }
    if (current) {
        current(tag, message);
    } else {
        std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
    }
}

void Log::writef(const char* tag, const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 2047 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    write(tag, buffer);
}

Log::Sink Log::setSink(Sink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace engine

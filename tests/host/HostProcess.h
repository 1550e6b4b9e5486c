// Runs the `marivellonza` executable of this build for host tests and reads back what it wrote.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace hosttest {

// The executable beside the test programs' build tree.
std::string executable();
// Runs `command` through the shell; the exit status (or -1), stderr appended to `output`.
int run(const std::string& command, std::string* output = nullptr);
std::string readFile(const std::string& path);
// A fresh empty folder under the test temp dir.
std::string freshDir(const std::string& name);

// Starts `argv` (argv[0] a path) with `extraEnv` ("NAME=value", taking precedence) added to this
// process's environment; its stdout and stderr go to `output` when one is given. The process id, or -1.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
            const std::string& output = "");
// Waits for the process to end; its exit code, or -1 when it did not exit normally.
int reap(pid_t pid);

// Polls until `done` holds or `seconds` of wall time pass: for waiting on another process (an X
// server, a window manager, the game in its window), never for game time.
template <typename F>
bool eventually(F done, int seconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// An X server of its own (Xvfb) on a free display, stopped with the object. display() is "" when
// none could be started.
class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& display() const { return _display; }

private:
    std::string _display;
    pid_t _pid = -1;
};

}  // namespace hosttest

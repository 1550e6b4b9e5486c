/*
 * Process and file plumbing for the host tests: shell commands run to completion, programs started
 * in the background, scratch folders, and an Xvfb server tied to an object's lifetime. A pid
 * returned by spawn belongs to the caller, who must pass it to reap once, as XServer does in its
 * destructor. Failures come back as -1 or an empty string, not as exceptions, so callers have to
 * check the results.
 */
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace hosttest {

std::string executable() { return std::string(MV_TEST_BINARY_DIR) + "/marivellonza"; }

int run(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::string text;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // The pipe is read to its end first; closing it earlier could kill a command that is still
    // writing.
    int status = pclose(pipe);
    if (output) *output += text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as "", the same as an empty one. Binary mode keeps the
    // bytes exact for comparing pictures.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string freshDir(const std::string& name) {
    // Unique per call: ctest runs the cases of one program in parallel processes.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return (std::filesystem::path(::testing::TempDir()) / name).string();
    return pattern;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, const std::string& output) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings = extraEnv;
    // The inherited variables go after the extra ones because getenv returns the first match, so
    // an extra DISPLAY hides the inherited one.
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    // Pointers are taken only once envStrings is complete, since growing it could move the
    // strings.
    std::vector<char*> env;
    for (auto& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // Must follow the open: stderr becomes a duplicate of the new stdout, so both share one
        // file.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

int reap(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XServer::XServer(int width, int height) {
    namespace fs = std::filesystem;
    if (!fs::exists("/usr/bin/Xvfb")) return;
    // Start the search at a number of this process's own, so parallel cases do not pick the same.
    const int first = 100 + static_cast<int>(getpid() % 2000) * 2;
    std::string display;
    for (int n = first; n < first + 200 && display.empty(); ++n) {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        display = ":" + std::to_string(n);
    }
    if (display.empty()) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    _pid = spawn({"/usr/bin/Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"});
    // The socket's appearance shows that the server is up. If it never appears, _pid stays set, so
    // the destructor still stops the process.
    if (_pid > 0 && eventually([&] { return fs::exists("/tmp/.X11-unix/X" + display.substr(1)); })) _display = display;
}

XServer::~XServer() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    reap(_pid);
}

}  // namespace hosttest

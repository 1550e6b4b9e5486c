/*
 * Runs shell commands for the host tests and hands back their output, the contents of files they
 * wrote and folders to work in.
 */
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace hosttest {

std::string executable() { return std::string(MV_TEST_BINARY_DIR) + "/marivellonza"; }

int run(const std::string& command, std::string* output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    std::string text;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    int status = pclose(pipe);
    if (output) *output += text;
    // A shell ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string freshDir(const std::string& name) {
    // Unique per call: ctest runs the cases of one program in parallel processes.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
    // mkdtemp replaces the Xs in place, so on success pattern holds the real path.
    if (!mkdtemp(pattern.data())) return (std::filesystem::path(::testing::TempDir()) / name).string();
    return pattern;
}

}  // namespace hosttest

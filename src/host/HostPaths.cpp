#include "host/HostPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef MV_RESOURCE_DIR
#define MV_RESOURCE_DIR ""
#endif

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string homeDir() { return envOr("HOME", "."); }

}  // namespace

std::string HostPaths::executableDir() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return exe.parent_path().string();
}

std::string HostPaths::resourceDir() {
    std::string exeDir = executableDir();
    std::error_code error;
    if (!exeDir.empty() && fs::is_directory(fs::path(exeDir) / "resources", error))
        return (fs::path(exeDir) / "resources").string();
    return MV_RESOURCE_DIR;
}

std::string HostPaths::configDir() {
    return (fs::path(envOr("XDG_CONFIG_HOME", homeDir() + "/.config")) / "marivellonza").string();
}

std::string HostPaths::picturesDir() { return envOr("XDG_PICTURES_DIR", homeDir() + "/Pictures"); }

bool HostPaths::makeDirs(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    return fs::is_directory(dir, error);
}

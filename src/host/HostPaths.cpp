/*
 * Works out folders from the executable's location and the environment, with fixed fallbacks.
 * Lookups return plain strings and create nothing; makeDirs is the one function that writes to
 * disk.
 */
#include "host/HostPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef MV_RESOURCE_DIR
#define MV_RESOURCE_DIR ""
#endif
#ifndef MV_INSTALLED_RESOURCE_DIR
#define MV_INSTALLED_RESOURCE_DIR "../share/marivellonza"
#endif

namespace {

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::string(value) : fallback;
}

std::string homeDir() { return envOr("HOME", "."); }

}  // namespace

std::string HostPaths::executableDir() {
    std::error_code error;
    // Linux keeps this link to the running program, so the result does not depend on the working
    // directory or on how the program was called.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return exe.parent_path().string();
}

std::string HostPaths::resourceDir() { return resourceDirFor(executableDir(), MV_RESOURCE_DIR); }

std::string HostPaths::resourceDirFor(const std::string& exeDir, const std::string& fallback) {
    if (exeDir.empty()) return fallback;
    // Order is priority. From "/opt/g/bin" the second candidate becomes
    // "/opt/g/share/marivellonza" once normalised.
    for (const fs::path& candidate : {fs::path(exeDir) / "resources", fs::path(exeDir) / MV_INSTALLED_RESOURCE_DIR}) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) return candidate.lexically_normal().string();
    }
    return fallback;
}

std::string HostPaths::configDir() {
    return (fs::path(envOr("XDG_CONFIG_HOME", homeDir() + "/.config")) / "marivellonza").string();
}

std::string HostPaths::picturesDir() { return envOr("XDG_PICTURES_DIR", homeDir() + "/Pictures"); }

bool HostPaths::makeDirs(const std::string& dir) {
    std::error_code error;
    fs::create_directories(dir, error);
    // create_directories also returns false for a folder that already exists, so the answer comes
    // from looking at the result.
    return fs::is_directory(dir, error);
}

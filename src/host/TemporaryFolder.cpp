/*
 * Creates a folder under a shared parent and deletes it on destruction. The process id in its name
 * lets a later run tell whether the owner still lives.
 */
#include "host/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <signal.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void removeLeftovers(const fs::path& parent) {
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const std::size_t dash = name.find('-');
        // Accepts digits followed by a dash, as in "123-abc"; "-x" and "12a-b" are left alone.
        if (dash == 0 || dash == std::string::npos || name.find_first_not_of("0123456789") != dash) continue;
        const long pid = std::strtol(name.c_str(), nullptr, 10);
        // Signal 0 only probes. ESRCH alone means the process is gone; a refusal for lack of
        // permission means it lives.
        if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const fs::path parent = fs::temp_directory_path(error) / "marivellonza-headless";
    if (error) return;
    fs::create_directories(parent, error);
    removeLeftovers(parent);
    std::string pattern = (parent / (std::to_string(::getpid()) + "-XXXXXX")).string();
    // mkdtemp fills in the X's within pattern itself.
    if (char* made = mkdtemp(pattern.data())) _path = made;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    if (!_path.empty()) fs::remove_all(_path, error);
}

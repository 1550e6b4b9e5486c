/*
 * Gives a fuzz target its own folder and a silent log; both file helpers reach the folder through
 * scratchDir(), so whichever call comes first creates it and sets the resource root.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace fuzz {

const std::string& scratchDir() {
    // Never destroyed, so the exit handler that removes the folder can still read its name.
    static const std::string* dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mv-fuzz-XXXXXX";
        // mkdtemp replaces the X's inside pattern itself, so the resource root and the stored name
        // below are the real folder.
        if (!mkdtemp(pattern.data())) std::abort();
        engine::FileUtils::getInstance()->setResourceRoot(pattern);
        std::atexit([] { std::error_code ignored; std::filesystem::remove_all(scratchDir(), ignored); });
        return new std::string(pattern);
    }();
    return *dir;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, std::size_t size) {
    std::string path = scratchDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void removeScratchFiles(const std::string& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir())) {
        // A match at position 0 only: "settings.json" takes "settings.json.tmp" but leaves
        // "old-settings.json".
        if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path());
    }
}

void silenceLog() {
    engine::Log::setSink([](const std::string&, const std::string&) {});
}

}  // namespace fuzz

#include "host/HeadlessHost.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedPlatformHelper.h"

namespace {

// A settings folder of its own for a run without --data, so every run starts as a first start.
class TemporaryFolder {
public:
    TemporaryFolder() {
        char pattern[] = "/tmp/marivellonza-XXXXXX";
        if (char* made = mkdtemp(pattern)) _path = made;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

int HeadlessHost::run(const HostOptions& options) {
    auto helper = std::make_unique<ScriptedPlatformHelper>();
    std::string error;
    if (!options.platformFile.empty() && !helper->loadFile(options.platformFile, error)) {
        std::fprintf(stderr, "marivellonza: --platform %s\n", error.c_str());
        return 2;
    }

    TemporaryFolder scratch;
    std::string dataDir = options.dataDir.empty() ? scratch.path() : options.dataDir;
    if (dataDir.empty() || !HostPaths::makeDirs(dataDir)) {
        std::fprintf(stderr, "marivellonza: cannot use settings folder \"%s\"\n", dataDir.c_str());
        return 2;
    }

    SessionConfig config;
    config.width = options.width;
    config.height = options.height;
    config.safeTop = options.safeTop;
    config.seed = options.seed;
    config.settingsFile = (std::filesystem::path(dataDir) / "settings.json").string();
    config.resourceDir = options.resourceDir.empty() ? HostPaths::resourceDir() : options.resourceDir;

    GameSession session;
    // The log is opened before launch so that start-up events are in it.
    if (!options.logFile.empty() && !session.openEventLog(options.logFile)) {
        std::fprintf(stderr, "marivellonza: cannot write log %s\n", options.logFile.c_str());
        return 2;
    }
    if (!session.start(config, std::move(helper))) {
        std::fprintf(stderr, "marivellonza: the game did not start\n");
        return 1;
    }
    ScriptRunner runner(session, "");
    if (!runner.runFile(options.script)) {
        std::fprintf(stderr, "marivellonza: %s\n", runner.error().c_str());
        return 1;
    }
    return 0;
}

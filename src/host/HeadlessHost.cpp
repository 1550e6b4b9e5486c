#include "host/HeadlessHost.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/Monkey.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedPlatformHelper.h"

namespace {

namespace fs = std::filesystem;

// A settings folder of its own for a run without --data, so every run starts as a first start.
// It lives in one parent folder named after the game, as "<pid>-XXXXXX": a run that is killed
// cannot remove its own, so each new run first removes those whose process is gone.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code error;
        const fs::path parent = fs::temp_directory_path(error) / "marivellonza-headless";
        if (error) return;
        fs::create_directories(parent, error);
        removeLeftovers(parent);
        std::string pattern = (parent / (std::to_string(::getpid()) + "-XXXXXX")).string();
        if (char* made = mkdtemp(pattern.data())) _path = made;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!_path.empty()) fs::remove_all(_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    static void removeLeftovers(const fs::path& parent) {
        std::error_code error;
        for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            const std::size_t dash = name.find('-');
            if (dash == 0 || dash == std::string::npos || name.find_first_not_of("0123456789") != dash) continue;
            const long pid = std::strtol(name.c_str(), nullptr, 10);
            if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }

    std::string _path;
};

// A log that lost lines is a failed run: whoever reads it would take a cut-off log for the whole.
bool reportLostLog(GameSession& session, const std::string& logFile) {
    session.stop();  // closes the log, which may be where the failure shows
    if (session.eventLogError().empty()) return false;
    std::fprintf(stderr, "marivellonza: the log %s could not be written (%s); it is incomplete\n", logFile.c_str(),
                 session.eventLogError().c_str());
    return true;
}

}  // namespace

int HeadlessHost::run(const HostOptions& options) {
    auto helper = std::make_unique<ScriptedPlatformHelper>();
    std::string error;
    if (!options.platformFile.empty() && !helper->loadFile(options.platformFile, error)) {
        std::fprintf(stderr, "marivellonza: --platform %s\n", error.c_str());
        return 2;
    }

    // Made only when no --data folder is given.
    std::unique_ptr<TemporaryFolder> scratch;
    if (options.dataDir.empty()) scratch = std::make_unique<TemporaryFolder>();
    std::string dataDir = scratch ? scratch->path() : options.dataDir;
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

    // Nothing here reads the events back: the log (when asked for) is their only copy, so a long
    // monkey run does not keep every sound and call in memory.
    config.keepEvents = false;

    GameSession session;
    // The log is opened before launch so that start-up events are in it.
    if (!options.logFile.empty() && !session.openEventLog(options.logFile, &error)) {
        std::fprintf(stderr, "marivellonza: cannot write log %s: %s\n", options.logFile.c_str(), error.c_str());
        return 2;
    }
    if (!session.start(config, std::move(helper))) {
        std::fprintf(stderr, "marivellonza: the game did not start\n");
        return 1;
    }
    if (!options.script.empty()) {
        ScriptRunner runner(session, "");
        if (!runner.runFile(options.script)) {
            std::fprintf(stderr, "marivellonza: %s\n", runner.error().c_str());
            reportLostLog(session, options.logFile);
            return 1;
        }
    }
    if (options.monkeyEvents > 0) {
        Monkey monkey(session, options.seed);
        monkey.run(options.monkeyEvents);
        std::printf("monkey, seed %u: %s\n", options.seed, monkey.summary().c_str());
    }
    return reportLostLog(session, options.logFile) ? 1 : 0;
}

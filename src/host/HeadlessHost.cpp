#include "host/HeadlessHost.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/io/SafeFile.h"
#include "host/DesktopPlatformHelper.h"
#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/Monkey.h"
#include "host/ScriptRunner.h"
#include "host/ScriptStart.h"
#include "host/ScriptedPlatformHelper.h"
#include "host/TemporaryFolder.h"

namespace {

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
    // The script is read before the game starts: its start lines set up the run.
    std::string script;
    ScriptStart start;
    if (!options.script.empty()) {
        const engine::SafeFile::Status status =
            engine::SafeFile::read(options.script, engine::SafeFile::kMaxTextBytes, script);
        if (status != engine::SafeFile::Status::Ok) {
            std::fprintf(stderr, "marivellonza: cannot read script %s: %s\n", options.script.c_str(),
                         engine::SafeFile::describe(status, engine::SafeFile::kMaxTextBytes).c_str());
            return 1;
        }
        if (!start.read(script, options.script, error)) {
            std::fprintf(stderr, "marivellonza: %s\n", error.c_str());
            return 1;
        }
    }
    for (const auto& [name, answer] : start.methods) helper->setMethod(name, answer);
    // A device always knows its language: unless the platform file says otherwise, answer the
    // machine's locale as the desktop host does, so a plain run shows the texts of a language.
    if (!helper->hasMethod("getLanguage", "()Ljava/lang/String;"))
        helper->setMethod("getLanguage",
                          std::to_string(DesktopPlatformHelper::languageForLocale(DesktopPlatformHelper::systemLocale())));

    // Made only when no --data folder is given.
    std::unique_ptr<TemporaryFolder> scratch;
    if (options.dataDir.empty()) scratch = std::make_unique<TemporaryFolder>();
    std::string dataDir = scratch ? scratch->path() : options.dataDir;
    if (dataDir.empty() || !HostPaths::makeDirs(dataDir)) {
        std::fprintf(stderr, "marivellonza: cannot use settings folder \"%s\"\n", dataDir.c_str());
        return 2;
    }

    if (start.settings &&
        !engine::SafeFile::writeAtomically((std::filesystem::path(dataDir) / "settings.json").string(), *start.settings + "\n")) {
        std::fprintf(stderr, "marivellonza: cannot write the script's settings into \"%s\"\n", dataDir.c_str());
        return 2;
    }

    SessionConfig config;
    config.width = start.width.value_or(options.width);
    config.height = start.height.value_or(options.height);
    config.safeTop = options.safeTop;
    if (config.safeTop >= config.height) {
        std::fprintf(stderr, "marivellonza: --safe-top must be smaller than the script's window height\n");
        return 2;
    }
    config.seed = start.seed.value_or(options.seed);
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
        ScriptRunner runner(session, std::filesystem::path(options.script).parent_path().string());
        if (!runner.runText(script, options.script)) {
            std::fprintf(stderr, "marivellonza: %s\n", runner.error().c_str());
            reportLostLog(session, options.logFile);
            return 1;
        }
    }
    if (options.monkeyEvents > 0) {
        Monkey monkey(session, config.seed);
        monkey.run(options.monkeyEvents);
        std::printf("monkey, seed %u: %s\n", config.seed, monkey.summary().c_str());
    }
    return reportLostLog(session, options.logFile) ? 1 : 0;
}

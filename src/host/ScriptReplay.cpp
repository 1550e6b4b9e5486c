/*
 * Plays a script against a game session at the speed a person would see it. load() reads the text
 * and prepares the settings file, so it has to succeed before makeHelper() or play() is of use.
 * play() hands the text to a ScriptRunner and hooks into the session's frames: each one is shown,
 * then keepTime() holds it back until real time has caught up with the session's clock.
 */
#include "host/ScriptReplay.h"

#include <filesystem>
#include <thread>

#include "engine/director/Director.h"
#include "engine/io/SafeFile.h"
#include "host/GameSession.h"
#include "host/HostPaths.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedPlatformHelper.h"
#include "host/TemporaryFolder.h"

ScriptReplay::ScriptReplay() = default;
ScriptReplay::~ScriptReplay() = default;

bool ScriptReplay::load(const std::string& path, const std::string& dataDir, std::string& error) {
    const engine::SafeFile::Status status = engine::SafeFile::read(path, engine::SafeFile::kMaxTextBytes, _text);
    if (status != engine::SafeFile::Status::Ok)
        return (error = "cannot read " + path + ": " + engine::SafeFile::describe(status, engine::SafeFile::kMaxTextBytes), false);
    if (!_start.read(_text, path, error)) return false;
    _path = path;
    std::string folder = dataDir;
    // The temporary folder is held by a member, not a local, because the settings file in it is
    // needed long after load() returns.
    if (folder.empty()) {
        _scratch = std::make_unique<TemporaryFolder>();
        folder = _scratch->path();
    }
    if (folder.empty() || !HostPaths::makeDirs(folder)) return (error = "cannot use settings folder \"" + folder + "\"", false);
    _settingsFile = (std::filesystem::path(folder) / "settings.json").string();
    // A script without recorded settings leaves whatever settings.json the folder already has.
    if (_start.settings && !engine::SafeFile::writeAtomically(_settingsFile, *_start.settings + "\n"))
        return (error = "cannot write the recorded settings to " + _settingsFile, false);
    return true;
}

std::unique_ptr<ScriptedPlatformHelper> ScriptReplay::makeHelper() const {
    auto helper = std::make_unique<ScriptedPlatformHelper>();
    for (const auto& [name, answer] : _start.methods) helper->setMethod(name, answer);
    return helper;
}

void ScriptReplay::keepTime(const GameSession& session) {
    // In the background the game stands still: nothing to watch, so no waiting.
    if (!engine::Director::getInstance()->isAnimating()) {
        _base = std::chrono::steady_clock::now();
        _baseSeconds = session.seconds();
        return;
    }
    // The due time is counted from a fixed base, not from the previous frame, so small sleep
    // errors do not add up. With the session 2.0 s past the base and 1.9 s really gone, the sleep
    // is 0.1 s.
    const auto due = _base + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(session.seconds() - _baseSeconds));
    const auto now = std::chrono::steady_clock::now();
    if (due > now) std::this_thread::sleep_for(due - now);
    else if (now - due > std::chrono::milliseconds(250)) {
        // Drawing could not keep up: go on from here rather than rush.
        _base = now;
        // Both halves of the base move together; a lag of up to 250 ms is instead made up by not
        // sleeping.
        _baseSeconds = session.seconds();
    }
}

bool ScriptReplay::play(GameSession& session, const std::function<void()>& show, std::string& error) {
    _base = std::chrono::steady_clock::now();
    _baseSeconds = session.seconds();
    session.setFrameObserver([&] {
        show();
        keepTime(session);
    });
    ScriptRunner runner(session, std::filesystem::path(_path).parent_path().string());
    const bool ok = runner.runText(_text, _path);
    // The observer refers to this call's locals, so it must be gone before play() returns, on
    // failure as well.
    session.setFrameObserver({});
    if (!ok) error = runner.error();
    return ok;
}

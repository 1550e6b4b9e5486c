/*
 * Turns a door into an argument list, spawns it with posix_spawnp and keeps its pid in _running
 * until poll() finds that it has ended. open() gets the list from command(), which asks
 * privacyPage() or storeAddress() for the address, and start() launches it. A launch that fails
 * and a command that ends badly both go to failed(), so the failure handler can run inside open()
 * as well as inside poll().
 */
#include "host/DoorOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml2.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "host/DoorTexts.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* name(Door door) {
    switch (door) {
        case Door::Privacy: return "privacy policy";
        case Door::More: return "more games";
        case Door::Rate: return "rating";
        case Door::Mail: return "e-mail";
    }
    return "door";
}

// For the log only: arguments are joined with spaces and not quoted, so the line cannot be split
// back into them.
std::string joined(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
    return line;
}

}  // namespace

DoorOpener::DoorOpener(std::string resourceDir) : _resourceDir(std::move(resourceDir)) {}

std::string DoorOpener::privacyPage(int language) const {
    // Absolute, so the path handed to xdg-open does not depend on a working directory.
    const fs::path folder = fs::absolute(fs::path(_resourceDir) / "privacy");
    const fs::path page = folder / (std::string(DoorTexts::isoCode(language)) + ".html");
    std::error_code error;
    // The error_code overload answers false for a missing page instead of throwing.
    return (fs::is_regular_file(page, error) ? page : folder / "en.html").lexically_normal().string();
}

std::string DoorOpener::storeAddress() const {
    return storeAddressFrom((fs::path(_resourceDir) / ".." / "metainfo" / (std::string(kAppId) + ".metainfo.xml")).string());
}

std::string DoorOpener::storeAddressFrom(const std::string& metainfo) {
    std::error_code error;
    // A missing file is the ordinary case and is not logged; one that is there but does not parse
    // is.
    if (!fs::is_regular_file(metainfo, error)) return kProjectPage;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(metainfo.c_str()) != tinyxml2::XML_SUCCESS) {
        engine::Log::write("platform", "cannot read the software-centre metadata " + metainfo);
        return kProjectPage;
    }
    const tinyxml2::XMLElement* component = document.FirstChildElement("component");
    const tinyxml2::XMLElement* id = component ? component->FirstChildElement("id") : nullptr;
    // GetText() is null for an element without text, so it is tested before its first character
    // is.
    if (id && id->GetText() && *id->GetText()) return std::string("appstream://") + id->GetText();
    for (const tinyxml2::XMLElement* url = component ? component->FirstChildElement("url") : nullptr; url;
         url = url->NextSiblingElement("url"))
        if (const char* type = url->Attribute("type"); type && std::string(type) == "homepage" && url->GetText())
            return url->GetText();
    return kProjectPage;
}

std::vector<std::string> DoorOpener::command(Door door, int language, const std::string& photo) const {
    switch (door) {
        case Door::Privacy: return {"xdg-open", privacyPage(language)};
        case Door::More:
        case Door::Rate: return {"xdg-open", storeAddress()};
        case Door::Mail: return {"xdg-email", "--subject", "Marivellonza", "--attach", photo};
    }
    return {};
}

void DoorOpener::open(Door door, int language, const std::string& photo) {
    const std::vector<std::string> argv = command(door, language, photo);
    // Only an appstream address gets the second try on the web; rfind from position 0 is a
    // starts-with test.
    start(argv, door, argv.size() == 2 && argv[1].rfind("appstream://", 0) == 0);
}

bool DoorOpener::start(const std::vector<std::string>& argv, Door door, bool store) {
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the call; the list has to end in a
    // null.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // A missing program may show up here or later as exit status 127, depending on the C library.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        engine::Log::write("platform", std::string(name(door)) + ": cannot run " + argv[0]);
        failed({-1, door, store});
        return false;
    }
    engine::Log::write("platform", std::string(name(door)) + ": " + joined(argv));
    _running.push_back({pid, door, store});
    return true;
}

void DoorOpener::failed(const Running& running) {
    if (running.store) {
        // No software centre took the address: the project's page says the same on the web.
        if (start({"xdg-open", kProjectPage}, running.door, false)) return;
    }
    if (_onFailure) _onFailure(running.door);
}

void DoorOpener::poll() {
    for (std::size_t i = 0; i < _running.size();) {
        int status = 0;
        // 0 means still running; an error (-1) counts as a failure below and drops the entry.
        const pid_t done = waitpid(_running[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        // Copied before the erase, because failed() may start another command and so grow
        // _running. The erase moves the next entry to i, so i stays put.
        const Running running = _running[i];
        _running.erase(_running.begin() + static_cast<std::ptrdiff_t>(i));
        // A command ended by a signal has no exit status: it fails too and is logged as -1.
        const bool ok = done == running.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok) {
            engine::Log::writef("platform", "%s: the desktop's command failed (status %d)", name(running.door),
                                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            failed(running);
        }
    }
}

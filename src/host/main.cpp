// marivellonza: the game in a desktop window, or headless on a script (--headless --script FILE).
#include <cstdio>
#include <string>
#include <vector>

#include "host/DesktopHost.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"
#include "host/HostPaths.h"
#include "platform/PrintScreenManager.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "marivellonza: %s\n\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::string resources = options.resourceDir.empty() ? HostPaths::resourceDir() : options.resourceDir;
        std::printf("marivellonza %s\nresources: %s\n", MV_VERSION, resources.c_str());
        return 0;
    }
    if (options.headless) return HeadlessHost::run(options);
    // The window runs in real time: a photo's platform call waits for its file, never the frame.
    PrintScreenManager::getInstance()->setWaitsForWrites(false);
    return DesktopHost::run(options);
}

// Damaged resources, one at a time: a copy of the resource folder in which one scene file, picture,
// sound, particle definition or text table is cut in half or has its bytes scrambled, and the game
// played through every screen with it. The game must go on (no crash, no sanitizer report), and a
// damaged file it reads is logged by name, a few lines at most, not once a frame.
//
// The test takes a fixed sample of the folder's files; MV_BAD_RESOURCES=all takes every file (a long
// run, for a report).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "shell/ScreenManager.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSample = 16;
constexpr int kMostLinesPerFile = 6;

std::vector<std::string> resourceFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(MV_RESOURCE_DIR)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), MV_RESOURCE_DIR).string();
        const std::string ext = entry.path().extension().string();
        if (name.rfind("fonts/", 0) == 0 || name.front() == '.') continue;  // fonts have a fallback chain of their own
        if (ext == ".csb" || ext == ".png" || ext == ".mp3" || ext == ".plist" || ext == ".xml") files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> chosenFiles() {
    std::vector<std::string> files = resourceFiles();
    const char* all = std::getenv("MV_BAD_RESOURCES");
    if (all && std::string(all) == "all") return files;
    std::mt19937 random(2027);
    std::shuffle(files.begin(), files.end(), random);
    files.resize(std::min(files.size(), kSample));
    return files;
}

// A folder of hard links to the built resources (cheap), in which files can be replaced one by one.
class DamagedCopy {
public:
    DamagedCopy() {
        _dir = fs::temp_directory_path() / ("mv-bad-resources-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::copy(MV_RESOURCE_DIR, _dir, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    }
    ~DamagedCopy() { fs::remove_all(_dir); }
    std::string dir() const { return _dir.string(); }

    // Replaces `name` with a damaged copy (the original stays as it was: only the link goes).
    void damage(const std::string& name, bool truncate) {
        const fs::path path = _dir / name;
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (truncate) {
            bytes.resize(bytes.size() / 2);
        } else {
            std::mt19937 random(static_cast<unsigned>(bytes.size()));
            for (std::size_t i = bytes.size() / 8; i < bytes.size(); i += 1 + random() % 7) bytes[i] = static_cast<char>(random());
        }
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void restore(const std::string& name) {
        const fs::path path = _dir / name;
        fs::remove(path);
        fs::create_hard_link(fs::path(MV_RESOURCE_DIR) / name, path);
    }

private:
    fs::path _dir;
};

// Plays the logo, the home screen and every screen of the map, 3.5 s each.
void visitEveryScreen(GameHarness& game) {
    game.platformCallback("onOpenFail");
    game.wait(5);
    for (int scene = SCENE_DITU; scene <= SCENE_LVXING; ++scene) {
        ScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(scene), true);
        game.wait(3.5);
        game.tap(game.session().width() / 2.0f, game.session().height() / 2.0f);
        game.wait(0.5);
    }
}

TEST(BadResources, EachDamagedFileIsLoggedAndTheGameGoesOn) {
    DamagedCopy copy;
    int logged = 0, index = 0;
    const std::vector<std::string> files = chosenFiles();
    for (const std::string& name : files) {
        const bool truncate = index++ % 2 == 0;
        SCOPED_TRACE(name + (truncate ? " cut in half" : " scrambled"));
        copy.damage(name, truncate);
        int lines = 0;
        const std::string base = fs::path(name).filename().string();
        auto previous = engine::Log::setSink([&](const std::string&, const std::string& message) {
            if (message.find(base) != std::string::npos) ++lines;
        });
        {
            GameHarness::Options options;
            options.resourceDir = copy.dir();
            GameHarness game(options);
            visitEveryScreen(game);
            EXPECT_TRUE(game.session().isStarted());
        }
        engine::Log::setSink(previous);
        EXPECT_LE(lines, kMostLinesPerFile) << "a damaged file is logged a few times, not on every frame";
        logged += lines > 0;
        copy.restore(name);
    }
    std::printf("%zu damaged files played through every screen; %d of them were read and logged by name\n",
                files.size(), logged);
}

}  // namespace

// Resource lookup through the search paths, and refusal of names that leave the resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SafeFile.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/storage/FileUtils.h"

using engine::FileUtils;
namespace fs = std::filesystem;

namespace {

class ResourceLookup : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mv-files-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* f : {"sound/click_btn.mp3", "common/hui.png", "particle/a.plist", "top.txt", "sound/top.txt"}) {
            fs::create_directories(fs::path(root + "/" + f).parent_path());
            std::ofstream(root + "/" + f) << f;
        }
        std::ofstream(fs::path(root).parent_path() / (fs::path(root).filename().string() + "-secret.txt")) << "secret";
        files()->resetForTests();
        files()->setResourceRoot(root);
        for (const char* p : {"common", "sound", "particle"}) files()->addSearchPath(p);
    }
    void TearDown() override {
        files()->resetForTests();
        fs::remove_all(root);
        fs::remove(fs::path(root).parent_path() / (fs::path(root).filename().string() + "-secret.txt"));
    }
    static FileUtils* files() { return FileUtils::getInstance(); }
    std::string root;
};

TEST_F(ResourceLookup, PlainNamesResolveThroughTheSearchPathsInOrder) {
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{"", "common", "sound", "particle"}));
    EXPECT_EQ(files()->getStringFromFile("click_btn.mp3"), "sound/click_btn.mp3");
    EXPECT_EQ(files()->getStringFromFile("hui.png"), "common/hui.png");
    EXPECT_EQ(files()->getStringFromFile("top.txt"), "top.txt");  // the root comes first
    EXPECT_EQ(files()->getStringFromFile("sound/click_btn.mp3"), "sound/click_btn.mp3");
    EXPECT_EQ(files()->fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(files()->isFileExist("sound"));  // folders are not files
}

TEST_F(ResourceLookup, NamesThatLeaveTheResourceFolderAreRefused) {
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + m); });
    const std::string escape = "../" + fs::path(root).filename().string() + "-secret.txt";
    EXPECT_EQ(files()->fullPathForFilename(escape), "");
    EXPECT_EQ(files()->fullPathForFilename("sound/../../x"), "");
    EXPECT_NE(files()->fullPathForFilename("sound/../top.txt"), "");  // stays inside
    files()->addSearchPath("../elsewhere");
    EXPECT_EQ(files()->getSearchPaths().size(), 4u);
    // Refused means not opened, by any reader: the renderer's lookup has no way around it.
    EXPECT_EQ(engine::resolveResourcePath(escape), "");
    EXPECT_TRUE(engine::readResourceFile(escape).empty());
    engine::Log::setSink(previous);
    EXPECT_EQ(logged.size(), 5u);
    for (const std::string& line : logged) EXPECT_EQ(line.rfind("files", 0), 0u) << line;
}

TEST_F(ResourceLookup, OnlyRegularFilesWithinTheSizeLimitAreRead) {
    std::vector<std::string> logged;
    auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    EXPECT_EQ(files()->getStringFromFile("/dev/zero"), "");  // endless: not even found
    EXPECT_EQ(files()->fullPathForFilename("/dev/zero"), "");
    EXPECT_EQ(files()->getStringFromFile(root), "");  // a folder
    {
        // A file over the limit is found but not read, and that is said.
        std::ofstream big(root + "/big.bin", std::ios::binary);
        big.seekp(static_cast<std::streamoff>(engine::SafeFile::kMaxResourceBytes));
        big.put('x');
    }
    EXPECT_EQ(files()->getStringFromFile("big.bin"), "");
    engine::Log::setSink(previous);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "files: \"big.bin\" is larger than 64 MiB; not read");
}

TEST_F(ResourceLookup, AFolderFifoOrDeviceInPlaceOfAResourceIsNamedByEveryReader) {
    struct Kind {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    };
    const Kind kinds[] = {
        {"folder", [](const std::string& p) { fs::create_directories(p); }, "a folder, not a file"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO, not a file"},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, "a device, not a file"},
    };
    // Each reader of resources, with the folder and extension of its files and the tag of its log
    // line. Readers that log a name once get a new name for each kind.
    struct Reader {
        const char* folder;
        const char* extension;
        std::function<void(const std::string& name)> read;
        const char* tag;
    };
    const Reader readers[] = {
        {"r_csb/", ".csb", [](const std::string& name) { engine::SceneFileReader::createNode("r_csb/" + name); }, "scene"},
        {"common/", ".png", [](const std::string& name) { engine::TextureCache::getInstance()->addImage(name); }, "png"},
        {"particle/", ".plist", [](const std::string& name) { engine::PropertyList::load("particle/" + name); }, "plist"},
        {"sound/", ".mp3", [](const std::string& name) { engine::AudioEngine::getInstance()->playEffect(name); }, "audio"},
    };
    for (const Kind& kind : kinds) {
        for (const Reader& reader : readers) {
            const std::string name = std::string("x_") + kind.what + reader.extension;
            SCOPED_TRACE(std::string(kind.what) + " at " + reader.folder + name);
            engine::AudioEngine::getInstance()->resetForTests();
            engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingBackend>());
            const std::string path = root + "/" + reader.folder + name;
            fs::create_directories(fs::path(path).parent_path());
            kind.make(path);
            std::vector<std::string> logged;
            auto previous = engine::Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
            reader.read(name);  // returns at once: nothing is opened, let alone waited on
            engine::Log::setSink(previous);
            fs::remove_all(path);
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0].rfind(reader.tag, 0), 0u) << logged[0];
            EXPECT_NE(logged[0].find(kind.said), std::string::npos) << logged[0];
        }
    }
    engine::AudioEngine::getInstance()->resetForTests();
    EXPECT_EQ(files()->whyNotFound("common/none.png"), "file not found");
}

TEST_F(ResourceLookup, AbsolutePathsAreTakenAsTheyAre) {
    EXPECT_EQ(files()->fullPathForFilename(root + "/top.txt"), root + "/top.txt");
    EXPECT_EQ(files()->fullPathForFilename(root + "/nothing"), "");
}

}  // namespace

// A root given relative to the working folder: the full paths it gives are absolute, so a full path
// handed on (a picture loader, a scene file) is taken as it stands and not as a name once more.
TEST_F(ResourceLookup, ARelativeRootGivesFullPathsThatStillWork) {
    const fs::path before = fs::current_path();
    fs::current_path(fs::path(root).parent_path());
    files()->setResourceRoot(fs::path(root).filename().string());
    fs::current_path(before);
    const std::string full = files()->fullPathForFilename("hui.png");
    EXPECT_TRUE(fs::path(full).is_absolute()) << full;
    EXPECT_EQ(files()->getStringFromFile(full), "common/hui.png");
}

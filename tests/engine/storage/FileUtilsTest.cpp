// Resource lookup through the search paths, and refusal of names that leave the resource folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SafeFile.h"
#include "engine/render/ResourcePath.h"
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

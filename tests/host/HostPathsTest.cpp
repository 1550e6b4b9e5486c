// Where the game looks for its resources: a build moved as one folder, an installed game
// (bin/ beside share/marivellonza), else the build tree; and `--version` says which it chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostProcess.h"
#include "host/HostPaths.h"

namespace {

namespace fs = std::filesystem;

// Builds each layout in an empty root and asks for the folder by the executable's path alone, so
// the built game is not needed.
TEST(HostPaths, ResourceFolderIsBesideTheExecutableOrInstalledOrTheBuildTree) {
    struct Case {
        const char* name;
        std::vector<const char*> folders;  // made below the case's root
        std::vector<const char*> files;
        const char* exeDir;
        const char* want;  // relative to the root; "" means the fallback
    };
    // In the first row usr/bin has no resources folder, so share/marivellonza beside it is taken.
    // The last row puts plain files at both candidate paths: a check for mere existence would
    // accept them, but the answer has to be the fallback.
    const Case cases[] = {
        {"installed", {"usr/bin", "usr/share/marivellonza"}, {}, "usr/bin", "usr/share/marivellonza"},
        {"moved build", {"game/resources"}, {}, "game", "game/resources"},
        {"beside wins over installed", {"usr/bin/resources", "usr/share/marivellonza"}, {}, "usr/bin",
         "usr/bin/resources"},
        {"nothing there", {"usr/bin", "usr/share"}, {}, "usr/bin", ""},
        {"a file is no folder", {"usr/bin", "usr/share"}, {"usr/share/marivellonza", "usr/bin/resources"}, "usr/bin", ""},
    };
    const std::string fallback = "/build/tree/resources";
    for (const Case& c : cases) {
        fs::path root = hosttest::freshDir("mv-paths");
        for (const char* folder : c.folders) fs::create_directories(root / folder);
        // Comes after the folders because ofstream does not create missing parents.
        for (const char* file : c.files) std::ofstream(root / file) << "x";
        std::string want = *c.want ? (root / c.want).string() : fallback;
        EXPECT_EQ(HostPaths::resourceDirFor((root / c.exeDir).string(), fallback), want) << c.name;
        fs::remove_all(root);
    }
    EXPECT_EQ(HostPaths::resourceDirFor("", fallback), fallback) << "no executable folder";
}

TEST(HostCommandLine, VersionNamesTheResourceFolderInUse) {
    if (!fs::exists(hosttest::executable())) GTEST_SKIP() << "build the marivellonza target first";
    std::string output;
    ASSERT_EQ(hosttest::run(hosttest::executable() + " --version", &output), 0) << output;
    // The whole output is compared, stderr included, so one extra warning line fails the test.
    EXPECT_EQ(output, std::string("marivellonza ") + MV_VERSION + "\nresources: " + MV_TEST_BINARY_DIR + "/resources\n");
    // run appends, and the first answer must not be searched again.
    output.clear();
    // The option replaces the folder found by the search, and the path is printed as given.
    ASSERT_EQ(hosttest::run(hosttest::executable() + " --version --resources /elsewhere", &output), 0) << output;
    EXPECT_NE(output.find("\nresources: /elsewhere\n"), std::string::npos) << output;
}

}  // namespace

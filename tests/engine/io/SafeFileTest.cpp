// Whole-file reads that refuse what is not a regular file or is too large, and atomic writes that
// leave the old file when they fail, go through links and are not blocked by what sits beside.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/SafeFile.h"

using engine::SafeFile;
namespace fs = std::filesystem;

namespace {

class SafeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mv-safefile-XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return dir + "/" + name;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string dir;
};

TEST_F(SafeFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        SafeFile::Status status;
    };
    const Case cases[] = {
        {write("small.txt", "hello"), SafeFile::Status::Ok},
        {write("empty.txt", ""), SafeFile::Status::Ok},
        {write("big.txt", std::string(2000, 'x')), SafeFile::Status::TooLarge},
        {dir + "/missing.txt", SafeFile::Status::Missing},
        {dir, SafeFile::Status::NotRegular},
        {fifo, SafeFile::Status::NotRegular},  // no writer: must not block
        {"/dev/zero", SafeFile::Status::NotRegular},  // endless: must not be read
    };
    for (const Case& c : cases) {
        std::string text = "left over";
        EXPECT_EQ(SafeFile::read(c.path, 1000, text), c.status) << c.path;
        EXPECT_EQ(text, c.status == SafeFile::Status::Ok ? contents(c.path) : "") << c.path;
    }
    EXPECT_EQ(SafeFile::describe(SafeFile::Status::TooLarge, 16u << 20), "larger than 16 MiB");
}

// A write that fails half-way (as on a full disk) must leave the old file whole.
TEST_F(SafeFiles, AFailedWriteLeavesWhatWasThere) {
    const std::string target = write("photo.png", "the old photo");
    std::string error;
    // The disk fills up after 100 bytes: the write stops half-way.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = SafeFile::writeAtomically(target, std::string(5000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents(target), "the old photo");
    EXPECT_EQ(error.rfind("\"" + target + ".tmp-", 0), 0u) << "names the file: " << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "the half-written file is removed";

    // Never written through: a device at the target stays a device.
    EXPECT_FALSE(SafeFile::writeAtomically("/dev/null", std::string("x"), &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    EXPECT_TRUE(SafeFile::writeAtomically(target, std::string("the new photo")));
    EXPECT_EQ(contents(target), "the new photo");
}

// What else sits in the folder, or what the target's name is, does not stop a write or turn a link
// into a copy.
TEST_F(SafeFiles, AWriteIsNotBlockedByItsNeighboursAndGoesThroughLinks) {
    const std::string target = write("settings.json", "old");
    // A folder at the name an older writer used, and a file a killed write left.
    fs::create_directories(target + ".tmp/inside");
    write("settings.json.tmp-Ab3dE9", "half");
    write("settings.json.tmp-notmine", "someone else's");
    std::string error;
    ASSERT_TRUE(SafeFile::writeAtomically(target, std::string("new"), &error)) << error;
    EXPECT_EQ(contents(target), "new");
    EXPECT_TRUE(fs::is_directory(target + ".tmp/inside")) << "not ours to remove";
    EXPECT_FALSE(fs::exists(target + ".tmp-Ab3dE9")) << "what a killed write left is removed";
    EXPECT_TRUE(fs::exists(target + ".tmp-notmine"));

    // A link (to a link) to a file elsewhere: the file is replaced, the links stay.
    fs::create_directory(dir + "/real");
    const std::string real = write("real/kept.json", "old");
    fs::create_symlink("real/kept.json", dir + "/middle");
    fs::create_symlink(dir + "/middle", dir + "/linked.json");
    ASSERT_TRUE(SafeFile::writeAtomically(dir + "/linked.json", std::string("through"), &error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir + "/linked.json"));
    EXPECT_TRUE(fs::is_symlink(dir + "/middle"));
    EXPECT_EQ(contents(real), "through");
    // A link whose file does not exist yet makes it there.
    fs::create_symlink("real/new.json", dir + "/dangling.json");
    ASSERT_TRUE(SafeFile::writeAtomically(dir + "/dangling.json", std::string("made"), &error)) << error;
    EXPECT_EQ(contents(dir + "/real/new.json"), "made");
    EXPECT_TRUE(fs::is_symlink(dir + "/dangling.json"));

    // A loop of links is said to be one, for a write and for a read.
    fs::create_symlink(dir + "/loop-b", dir + "/loop-a");
    fs::create_symlink(dir + "/loop-a", dir + "/loop-b");
    EXPECT_FALSE(SafeFile::writeAtomically(dir + "/loop-a", std::string("x"), &error));
    EXPECT_EQ(error, "\"" + dir + "/loop-a\" is a loop of symbolic links");
    std::string text;
    EXPECT_EQ(SafeFile::read(dir + "/loop-a", 100, text), SafeFile::Status::Unreadable);
    EXPECT_EQ(SafeFile::explainUnreadable(dir + "/loop-a"), "a loop of symbolic links");
}

}  // namespace

// Whole-file reads that refuse what is not a regular file or is too large, and atomic writes that
// leave the old file when they fail.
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
    // The temporary name taken by something that cannot be replaced: the write cannot start.
    fs::create_directory(target + ".tmp");
    fs::create_directory(target + ".tmp/inside");
    std::string error;
    EXPECT_FALSE(SafeFile::writeAtomically(target, std::string("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(contents(target), "the old photo");
    fs::remove_all(target + ".tmp");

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
    EXPECT_FALSE(fs::exists(target + ".tmp")) << "the half-written temporary file is removed";

    // Never written through: a device at the target stays a device.
    EXPECT_FALSE(SafeFile::writeAtomically("/dev/null", std::string("x"), &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    EXPECT_TRUE(SafeFile::writeAtomically(target, std::string("the new photo")));
    EXPECT_EQ(contents(target), "the new photo");
}

}  // namespace

// The headless executable end to end: its exit codes and messages, and that the same script,
// seed and size give the same files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "HostProcess.h"

namespace {

using hosttest::executable;
using hosttest::readFile;

class HeadlessHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(executable())) GTEST_SKIP() << "build the marivellonza target first";
        dir = hosttest::freshDir("mv-headless");
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    int headless(const std::string& args, std::string* output = nullptr) {
        return hosttest::run(executable() + " --headless " + args, output);
    }
    std::string dir;
};

TEST_F(HeadlessHostRun, SameScriptTwiceGivesIdenticalFiles) {
    const std::string script =
        "wait 1.5\ntap 270 480\nkey back\nbackground\nwait 121\nforeground\nplatform onBannerSuccess\n"
        "frames 30\ndump run.json\nshot run.png\n";
    std::string platform = write("platform.json", R"({"getBannerHeight": "50", "showCommon": null})");
    std::string first[3], second[3];
    for (std::string* out : {first, second}) {
        std::string path = write("s.txt", script), output;
        ASSERT_EQ(headless("--script " + path + " --seed 7 --size 360x640 --platform " + platform + " --log " + dir +
                               "/run.jsonl",
                           &output),
                  0)
            << output;
        out[0] = readFile(dir + "/run.json");
        out[1] = readFile(dir + "/run.png");
        out[2] = readFile(dir + "/run.jsonl");
        std::filesystem::remove(dir + "/run.json");
        std::filesystem::remove(dir + "/run.png");
    }
    ASSERT_FALSE(first[0].empty());
    ASSERT_FALSE(first[1].empty());
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_EQ(first[2], second[2]);

    nlohmann::json dump = nlohmann::json::parse(first[0]);
    EXPECT_TRUE(dump["state"].is_object());
    EXPECT_EQ(dump["scene"]["box"], nlohmann::json({0, 0, 360, 640}));
    EXPECT_TRUE(dump["scene"]["children"].is_array());
    for (const char* key : {"type", "name", "tag", "visible", "opacity", "x", "y", "scaleX", "scaleY", "rotation",
                            "z", "box", "children"})
        EXPECT_TRUE(dump["scene"].contains(key)) << key;
}

TEST_F(HeadlessHostRun, FailuresExitNonZeroWithAMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::string good = write("good.txt", "frames 1\n");
    const Case cases[] = {
        {"--script " + write("bad.txt", "frames 1\nfly away\n"), "bad.txt:2: unknown command \"fly\""},
        {"--script " + write("num.txt", "wait 1,5\n"), "num.txt:1: usage: wait SECONDS"},
        {"--script " + write("path.txt", "tapnode no/such/node\n"), "path.txt:1: no node matches \"no/such/node\""},
        {"--script " + dir + "/missing.txt", "cannot read script"},
        {"--script " + good + " --platform " + write("p.json", "{\"showBanner\": "), "not valid JSON"},
        {"--script " + good + " --platform " + write("q.json", "[1]"), "expected an object"},
        {"--script " + good + " --platform " + write("r.json", "{\"getLanguage\": 9}"),
         "\"getLanguage\" must map to a string or null"},
        {"--script " + good + " --platform " + dir + "/none.json", "cannot read"},
        {"--script " + good + " --size 10by20", "--size wants WxH"},
        {"", "--headless needs --script FILE"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_NE(headless(c.args, &output), 0) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << "\n" << output;
    }
}

TEST(HostCommandLine, HelpPrintsUsageAndSucceeds) {
    if (!std::filesystem::exists(executable())) GTEST_SKIP() << "build the marivellonza target first";
    std::string output;
    EXPECT_EQ(hosttest::run(executable() + " --help", &output), 0);
    EXPECT_NE(output.find("--headless --script FILE"), std::string::npos);
    EXPECT_NE(hosttest::run(executable() + " --frobnicate", &output), 0);
    EXPECT_NE(output.find("unknown option \"--frobnicate\""), std::string::npos);
}

}  // namespace

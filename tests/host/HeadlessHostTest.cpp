// The headless executable end to end: its exit codes and messages, and that the same script,
// seed and size give the same files byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace {

using hosttest::executable;
using hosttest::readFile;

// Runs the real executable as a separate process and judges it by exit status, printed text and
// the files it leaves in the test's own folder. write() and fifo() return full paths, so a test
// can create an input in the middle of building its argument string.
class HeadlessHostRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(executable())) GTEST_SKIP() << "build the marivellonza target first";
        dir = hosttest::freshDir("mv-headless");
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed to a run.
        std::ofstream(path) << text;
        return path;
    }
    std::string fifo(const std::string& name) {
        std::string path = dir + "/" + name;
        // Nobody opens the other end, so a program that simply opened this path for reading would
        // block; the tests use it to show that the file type is checked first.
        mkfifo(path.c_str(), 0600);
        return path;
    }
    // (A run that would hang on a FIFO or a device is stopped after a minute and fails.)
    int headless(const std::string& args, std::string* output = nullptr) {
        // When the minute is over, timeout exits with 124, which is non-zero too. A test that
        // expects a failure must therefore also look for the message, or a hang would pass as a
        // refusal.
        return hosttest::run("timeout 60 " + executable() + " --headless " + args, output);
    }
    std::string dir;
};

TEST_F(HeadlessHostRun, SameScriptTwiceGivesIdenticalFiles) {
    const std::string script =
        "wait 1.5\ntap 270 480\nkey back\nbackground\nwait 121\nforeground\nplatform onBannerSuccess\n"
        "frames 30\ndump run.json\nshot run.png\n";
    std::string platform = write("platform.json", R"({"getBannerHeight": "50", "showCommon": null})");
    std::string first[3], second[3];
    // Each round fills one array: [0] the scene dump, [1] the screenshot, [2] the log. Both rounds
    // use the same paths and arguments, so a difference can only come from the run itself.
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
        // Without this, a second run that wrote no dump or screenshot would be compared with the
        // first run's files and pass. The log stays in place, so a run that appended to it instead
        // of starting it anew would give a longer second[2] and fail.
        std::filesystem::remove(dir + "/run.json");
        std::filesystem::remove(dir + "/run.png");
    }
    // Two empty strings are equal as well, so the comparisons below prove something only once the
    // first run is known to have produced its files.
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

// A script that carries its own run: size, seed, platform answers and the settings found at start
// win over the command line, and late frames, resizes and a second finger play.
TEST_F(HeadlessHostRun, StartLinesSetUpTheRunAndWinOverTheCommandLine) {
    // The lines up to the blank one configure the run and must come before the first frame; the
    // comment and the blank line check that both are skipped. The second finger goes down, moves
    // and lifts while the first is still held, so the two touches overlap.
    const std::string script = write("start.txt",
        "# made in the window\n"
        "size 360x640\n"
        "seed 9\n"
        "method getLanguage \"9\"\n"
        "method showBanner\n"
        "settings {\"format\":\"mv-settings\",\"version\":1,\"values\":{\"jinbi\":{\"type\":\"int\",\"value\":1234}}}\n"
        "\n"
        "frames 3\nframe 0.05\ndown 10 10\ndown 20 20 1\nmove 30 30 1\nup 30 30 1\nup 10 10\n"
        "dump first.json\nresize 400x700\nframe 0.25\ndump start.json\nshot start.png\n");
    std::string output;
    // The command line asks for 540x960 on purpose: first.json, dumped before the resize, can show
    // a 360x640 box only if the script's size line won.
    ASSERT_EQ(headless("--script " + script + " --size 540x960 --seed 1 --data " + dir + "/data", &output), 0) << output;
    EXPECT_EQ(nlohmann::json::parse(readFile(dir + "/first.json"))["scene"]["box"], nlohmann::json({0, 0, 360, 640}));
    const nlohmann::json dump = nlohmann::json::parse(readFile(dir + "/start.json"));
    // The script's settings line stores 1234 under "jinbi", and the dump shows it as "coins". The
    // language has no settings entry, so 9 must come from the scripted getLanguage answer.
    EXPECT_EQ(dump["state"]["coins"], 1234);
    EXPECT_EQ(dump["state"]["language"], 9);
    engine::RefPtr<engine::Image> shot(engine::Image::create());
    ASSERT_TRUE(shot->initWithImageFile(dir + "/start.png"));
    EXPECT_EQ(shot->getWidth(), 400) << "the frame after the resize";
    EXPECT_EQ(shot->getHeight(), 700);
    engine::AutoreleasePool::drain();
    // Settings given inside the script end up in the --data folder as an ordinary settings file.
    EXPECT_NE(readFile(dir + "/data/settings.json").find("1234"), std::string::npos);
}

TEST_F(HeadlessHostRun, TheMonkeyPlaysAfterTheScriptAndSaysWhatItDid) {
    std::string output;
    // The script's eight seconds are played before the 150 events begin. The summary repeats the
    // seed, so a run can be repeated from its output alone.
    ASSERT_EQ(headless("--script " + write("boot.txt", "wait 8\n") + " --monkey 150 --seed 3", &output), 0) << output;
    EXPECT_NE(output.find("monkey, seed 3: 150 events"), std::string::npos) << output;
}

TEST_F(HeadlessHostRun, FailuresExitNonZeroWithAMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    std::string good = write("good.txt", "frames 1\n");
    // All files and FIFOs are made while this table is built, before the first run, so names must
    // differ between rows unless the text is shared, as with good.txt. A message is matched as a
    // part of the output; "bad.txt:2:" leaves out the folder and shows that script lines count
    // from 1, since "fly away" is the second line.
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
        {"", "--headless needs --script FILE or --monkey N"},
        {"--monkey 0", "--monkey wants 1..10000000 events"},
        {"--script " + write("monkey.txt", "monkey 10000001 1\n"), "monkey.txt:1: monkey takes at most 10000000 events"},
        {"--script " + write("monkey2.txt", "monkey 5\n"), "monkey2.txt:1: usage: monkey EVENTS SEED"},
        // Absurd or hostile values: a clear refusal, never a hang, a wrapped count or an abort.
        {"--script " + good + " --size 100000x100000", "--size wants WxH with each side 1..8192"},
        {"--script " + write("huge.txt", "wait 1e9\n"), "huge.txt:1: wait takes at most 3600 seconds"},
        {"--script " + write("many.txt", "frames 999999999\n"), "many.txt:1: frames takes at most 216000"},
        {"--script " + dir, "cannot read script " + dir + ": not a regular file"},
        {"--script " + fifo("script.fifo"), "not a regular file"},
        {"--script /dev/zero", "cannot read script /dev/zero: not a regular file"},
        {"--script " + good + " --platform " + fifo("platform.fifo"), "not a regular file"},
        {"--script " + good + " --platform " + write("deep.json", std::string(100000, '[')),
         "nested deeper than 128 levels"},
        {"--script " + good + " --resources " + dir + "/no-such-folder", "is not a folder"},
        // Start lines set up the run: malformed, or after the run has begun, they stop it.
        {"--script " + write("late.txt", "frames 1\nseed 3\n"), "late.txt:2: seed sets up the run: it belongs at the top"},
        {"--script " + write("size.txt", "size 0x10\n"), "size.txt:1: usage: size WxH"},
        {"--script " + write("answer.txt", "method getLanguage 9\n"), "answer.txt:1: method getLanguage: the answer must be one JSON string"},
        {"--script " + write("settings.txt", "settings [1]\n"), "settings.txt:1: settings wants the settings file as one line of JSON"},
        {"--script " + write("step.txt", "frame 0\n"), "step.txt:1: usage: frame SECONDS"},
        {"--script " + write("step2.txt", "frame 2\n"), "step2.txt:1: frame takes at most 1 seconds"},
        {"--script " + write("resize.txt", "resize 9000x10\n"), "resize.txt:1: usage: resize WxH"},
        {"--script " + write("finger.txt", "down 1 2 100\n"), "finger.txt:1: usage: down X Y [FINGER 0..99]"},
        {"--script " + write("tapfinger.txt", "tap 1 2 3\n"), "tapfinger.txt:1: usage: tap X Y"},
        {"--script " + good + " --record " + dir + "/rec.txt", "--record and --replay are for the window"},
        // A log that could not be had: said at once, never waited on (a FIFO with no reader once
        // blocked the open for ever), never a run that looks whole.
        {"--script " + good + " --log " + fifo("log.fifo"), "cannot write log " + dir + "/log.fifo: a FIFO, not a regular file"},
        {"--script " + good + " --log " + dir, "cannot write log " + dir + ": a folder, not a regular file"},
        {"--script " + good + " --log /dev/full", "cannot write log /dev/full: a device, not a regular file"},
        {"--script " + good + " --log " + dir + "/no-such-folder/log.jsonl", "No such file or directory"},
    };
    // The checks do not stop at the first failure, so one run of the test reports every row that
    // went wrong, each with its arguments.
    for (const Case& c : cases) {
        std::string output;
        EXPECT_NE(headless(c.args, &output), 0) << c.args;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.args << "\n" << output;
    }
}

// A log that stops taking lines part way (a full disk; here a file-size limit of 1 KiB) fails the
// run and says so: a cut-off log must not pass for a whole one.
TEST_F(HeadlessHostRun, ALogThatCannotBeWrittenToTheEndFailsTheRun) {
    const std::string log = dir + "/cut.jsonl";
    std::string output;
    // ulimit counts blocks of 512 bytes here, so 2 gives 1024 bytes. Crossing the limit normally
    // kills a process with SIGXFSZ; the empty trap ignores that signal, and an ignored signal
    // stays ignored across exec, so the game's write fails with "File too large" and it can report
    // the error itself.
    const int code = hosttest::run("sh -c 'ulimit -f 2; trap \"\" XFSZ; exec timeout 60 " + executable() +
                                       " --headless --script " + write("boot.txt", "wait 8\n") + " --monkey 100 --data " +
                                       dir + " --log " + log + "'",
                                   &output);
    // Exactly 1, not merely non-zero: a timeout (124) or death by a signal would mean the game had
    // not handled the failed write.
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("the log " + log + " could not be written (File too large); it is incomplete"),
              std::string::npos)
        << output;
}

// The settings folder of a run without --data lives in one place that the next run cleans: a
// killed run leaves nothing behind for long, and a run with --data makes none.
TEST_F(HeadlessHostRun, TheTemporarySettingsFolderIsMadeOnlyWhenNeededAndLeftoversAreRemoved) {
    namespace fs = std::filesystem;
    // TMPDIR points into the test's folder, so leftovers and parallel runs in the machine's real
    // temporary folder cannot change the counts below.
    const std::string tmp = dir + "/tmp";
    fs::create_directories(tmp);
    const fs::path parent = fs::path(tmp) / "marivellonza-headless";
    const std::string script = write("one.txt", "frames 1\n");
    std::string output;
    ASSERT_EQ(hosttest::run("TMPDIR=" + tmp + " " + executable() + " --headless --script " + script + " --data " + dir +
                                "/data",
                            &output),
              0)
        << output;
    EXPECT_FALSE(fs::exists(parent)) << "--data given: no temporary folder";

    // A folder's name begins with the number of the process that made it, and the cleaning run
    // goes by that number: the folder of a dead process is removed, while that of a running one
    // may still be in use and must stay.
    fs::create_directories(parent / "999999999-dead01");            // no such process
    fs::create_directories(parent / (std::to_string(getpid()) + "-live01"));  // this test: alive
    ASSERT_EQ(hosttest::run("TMPDIR=" + tmp + " " + executable() + " --headless --script " + script, &output), 0)
        << output;
    EXPECT_FALSE(fs::exists(parent / "999999999-dead01"));
    EXPECT_TRUE(fs::exists(parent / (std::to_string(getpid()) + "-live01")));
    // The run starts with two folders here and adds its own. The dead one and its own must be
    // gone, which leaves the live one: 1.
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(parent)) left += entry.is_directory();
    EXPECT_EQ(left, 1u) << "the run removed its own folder";
}

TEST_F(HeadlessHostRun, WithoutAPlatformAnswerTheDeviceLanguageIsTheMachinesLocale) {
    struct Case {
        const char* platform;  // the --platform file's text, or null for none
        int stored;            // the language the first start stores
    };
    const std::string script = write("start.txt", "frames 2\n");
    // With no platform file the French locale gives 9. An answer of "11" wins over the locale. The
    // answer "zz" is no language number, and it must not fall back to the locale's 9 either: the
    // expected -1 is what stored keeps when the settings have no language entry.
    for (const Case& c : {Case{nullptr, 9}, Case{"{\"getLanguage\": \"11\"}", 11}, Case{"{\"getLanguage\": \"zz\"}", -1}}) {
        // A new folder for each case makes every run a first start; settings kept from the case
        // before would already hold a language.
        const std::string data = hosttest::freshDir("mv-headless-language");
        std::string args = "--script " + script + " --data " + data;
        if (c.platform) args += " --platform " + write("p.json", c.platform);
        std::string output;
        // LC_ALL overrides LANG and the single LC_ variables, so the result does not depend on the
        // locale of the machine running the test. It has to stand before the command, which is why
        // headless() is not used.
        ASSERT_EQ(hosttest::run("LC_ALL=fr_FR.UTF-8 timeout 60 " + executable() + " --headless " + args, &output), 0)
            << output;
        // The last argument turns exceptions off: a missing or broken settings file gives a value
        // that is not an object, stored stays -1, and the case is reported by its label instead of
        // ending the test with a throw.
        const nlohmann::json settings = nlohmann::json::parse(readFile(data + "/settings.json"), nullptr, false);
        int stored = -1;
        if (settings.is_object() && settings.contains("values") && settings["values"].contains("language"))
            stored = settings["values"]["language"].value("value", -1);
        EXPECT_EQ(stored, c.stored) << (c.platform ? c.platform : "no platform file");
    }
}

// Needs no folder and so no fixture, which is why it checks for the executable itself. The
// misspelt option shows that unknown options are refused by name instead of being ignored.
TEST(HostCommandLine, HelpPrintsUsageAndSucceeds) {
    if (!std::filesystem::exists(executable())) GTEST_SKIP() << "build the marivellonza target first";
    std::string output;
    EXPECT_EQ(hosttest::run(executable() + " --help", &output), 0);
    EXPECT_NE(output.find("--headless --script FILE"), std::string::npos);
    EXPECT_NE(hosttest::run(executable() + " --frobnicate", &output), 0);
    EXPECT_NE(output.find("unknown option \"--frobnicate\""), std::string::npos);
}

}  // namespace

// The settings store: typed values, atomic writes under SIGKILL, corrupt files kept aside.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Checks a settings store that keeps typed values under string keys and saves them to a JSON file.
// Each test gets a temporary folder of its own, and because the store is one shared instance, it
// is reset before and after the test. Log lines go into a vector, so a test can count them and
// compare their text as well as the values. The usual path is to write a file or set values, call
// setFilePath to load from disk, and then read back with a default that tells a stored value from
// a missing one.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/mv-settings-XXXXXX";
        dir = mkdtemp(pattern);
        file = dir + "/settings.json";
        UserDefault::getInstance()->resetForTests();
        // The sink holds this and appends to the fixture's vector, so it may not outlive the
        // fixture. The sink it replaces is kept for TearDown.
        previous = engine::Log::setSink([this](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    }
    void TearDown() override {
        // The old sink goes back first, since the current one points into this object. The store
        // is reset before its folder is removed, so it no longer works with a path in there.
        engine::Log::setSink(previous);
        UserDefault::getInstance()->resetForTests();
        fs::remove_all(dir);
    }
    std::string dir, file;
    std::vector<std::string> logged;
    engine::Log::Sink previous;
};

TEST_F(SettingsStore, ValuesSurviveAReload) {
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    store->setBoolForKey("sound_flag", false);
    store->setIntegerForKey("jinbi", 3000);
    store->setFloatForKey("volume", 0.25f);
    store->setStringForKey("name", "Zoë");
    // Setting the same path again makes the store load from disk, so the checks below see what was
    // written and not what was left in memory.
    store->setFilePath(file);
    // Each default differs from the stored value, so a lost entry would show: true against false,
    // 1000 against 3000, 1 against 0.25.
    EXPECT_FALSE(store->getBoolForKey("sound_flag", true));
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 3000);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 1), 0.25f);
    EXPECT_EQ(store->getStringForKey("name", ""), "Zoë");
    EXPECT_EQ(store->getIntegerForKey("absent", 7), 7);
}

TEST_F(SettingsStore, AValueOfTheWrongTypeGivesTheDefaultAndIsLoggedOnce) {
    // As a file from elsewhere could hold them: each key stored with one type, asked with another.
    std::ofstream(file) << R"({"format": "mv-settings", "version": 1, "values": {
        "jinbi": {"type": "string", "value": "lots"},
        "sound_flag": {"type": "int", "value": 1},
        "language": {"type": "float", "value": 9.0},
        "name": {"type": "bool", "value": true},
        "pingfen_ispingfen": {"type": "bool", "value": 3}}})";
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    // The second pass repeats all five reads. Ten mismatched reads must still give five log lines,
    // and the default must come back on the repeat as well.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1000);
        EXPECT_TRUE(store->getBoolForKey("sound_flag", true));
        // A float entry is not converted for an integer read, even when it holds a whole number:
        // 9.0 gives the default 0, not 9.
        EXPECT_EQ(store->getIntegerForKey("language", 0), 0);
        EXPECT_EQ(store->getStringForKey("name", "none"), "none");
        EXPECT_FALSE(store->getBoolForKey("pingfen_ispingfen", false));  // says bool, holds a number
    }
    ASSERT_EQ(logged.size(), 5u);  // once per key
    for (const std::string& line : logged) EXPECT_EQ(line.rfind("settings: ", 0), 0u) << line;
    // Writing the key with the type the game uses repairs it.
    store->setIntegerForKey("jinbi", 1200);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1200);
    // Entries of the wrong type do not make the file corrupt. It stays in place, with no copy set
    // aside.
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

TEST_F(SettingsStore, ACorruptFileIsKeptAsideAndTheDefaultsApply) {
    struct Case {
        std::string text;
        const char* reason;  // in the one log line
    };
    // The brackets balance, so this text is well-formed JSON and only its depth is at fault: 5000
    // arrays against a limit of 128 levels.
    const std::string deep = "{\"format\": \"mv-settings\", \"version\": 1, \"values\": {\"x\": " +
                             std::string(5000, '[') + std::string(5000, ']') + "}}";
    // The order of the cases matters, because the position of a case gives the number of the file
    // kept aside: the first becomes .corrupt-1 and the twelfth .corrupt-12.
    const Case cases[] = {
        {"{ not json", "JSON syntax error at byte"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{\"format\": \"other\"}", "\"format\" is not \"mv-settings\""},
        {"", "JSON syntax error at byte 1"},
        // A value of the wrong JSON type where the file's frame is read.
        {R"({"format": 5, "version": 1, "values": {}})", "\"format\" is not \"mv-settings\""},
        {R"({"format": "mv-settings", "version": "1", "values": {}})", "\"version\" is not 1"},
        {R"({"format": "mv-settings", "version": 1.0, "values": {}})", "\"version\" is not 1"},
        {R"({"format": "mv-settings", "values": {}})", "\"version\" is not 1"},
        {R"({"format": "mv-settings", "version": 1, "values": []})", "\"values\" is not an object"},
        // Another version is set aside, never rewritten as version 1.
        {R"({"format": "mv-settings", "version": 2, "values": {"jinbi": {"type": "int", "value": 5}}})",
         "\"version\" is not 1"},
        {deep, "nested deeper than 128 levels"},
        {R"({"format": "mv-settings", "version": 1, "values": {"jinbi": {"type": "int", "val)", "JSON syntax error"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // setFilePath reads it.
        std::ofstream(file) << c.text;
        logged.clear();
        UserDefault::getInstance()->setFilePath(file);
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("jinbi", 1000), 1000) << c.text;
        // The bad file is moved, not copied. The path must be free afterwards, so that the next
        // case and later writes start clean.
        EXPECT_FALSE(fs::exists(file)) << c.text;
        ++n;
        ASSERT_EQ(logged.size(), 1u) << c.text;
        EXPECT_NE(logged[0].find(c.reason), std::string::npos) << logged[0];
        // Files set aside earlier are still in the folder, so each new one has to take the next
        // number instead of replacing one of them.
        EXPECT_NE(logged[0].find(".corrupt-" + std::to_string(n)), std::string::npos) << logged[0];
        std::ifstream kept(file + ".corrupt-" + std::to_string(n));
        // The kept file must match the input byte for byte, including the case where the input is
        // empty.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text) << "kept as it was";
    }
    // The next write starts a fresh file beside the ones kept aside.
    UserDefault::getInstance()->setIntegerForKey("jinbi", 1500);
    UserDefault::getInstance()->setFilePath(file);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("jinbi", 1000), 1500);
}

// The numbers are valid JSON but do not fit the type asked for. 1099511627776 is 2^40, far above
// the 32-bit maximum of 2147483647; 18446744073709551615 is 2^64 - 1, which plain narrowing would
// turn into -1; and 1e300 is beyond the float maximum of about 3.4e38.
TEST_F(SettingsStore, ValuesOutOfTheirTypesRangeGiveTheDefaultAndSayWhatWasFound) {
    std::ofstream(file) << R"({"format": "mv-settings", "version": 1, "values": {
        "jinbi": {"type": "int", "value": 1099511627776},
        "language": {"type": "int", "value": 18446744073709551615},
        "pingfen_chuxiannum": {"type": "int", "value": -18446744073709551615},
        "volume": {"type": "float", "value": 1e300},
        "sound_flag": {"type": "bool", "value": 5},
        "pingfen_ispingfen": {"type": "string", "value": "yes"},
        "odd": {"type": "date", "value": 1},
        "bare": 7}})";
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1000);
    EXPECT_EQ(store->getIntegerForKey("language", 0), 0);
    EXPECT_EQ(store->getIntegerForKey("pingfen_chuxiannum", 0), 0);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("sound_flag", true));
    EXPECT_FALSE(store->getBoolForKey("pingfen_ispingfen", false));
    EXPECT_EQ(store->getIntegerForKey("odd", 3), 3);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1")) << "bad values are skipped, not the whole file";
    // Looks for the text in any captured line, so the checks below do not depend on the order or
    // the number of the messages.
    auto saw = [&](const std::string& text) {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(saw("\"jinbi\": expected a 32-bit int, found 1099511627776; using the default"));
    EXPECT_TRUE(saw("\"volume\": expected a float, found 1e+300"));
    EXPECT_TRUE(saw("\"sound_flag\": expected a bool, found an integer marked bool; using the default"));
    EXPECT_TRUE(saw("\"pingfen_ispingfen\": expected a bool, found a string; using the default"));
    EXPECT_TRUE(saw("entry \"odd\""));
    // This key is never asked for in the test, so its message has to come from loading the file
    // and not from a read.
    EXPECT_TRUE(saw("entry \"bare\""));
}

TEST_F(SettingsStore, ASettingsPathThatIsNoFileIsNeitherReadNorReplaced) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end.
    // A store that simply opened its path would hang here or read without limit.
    const std::string fifo = dir + "/settings.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir}) {
        logged.clear();
        UserDefault* store = UserDefault::getInstance();
        store->setFilePath(path);  // returns at once: nothing is read from a FIFO or a device
        store->setIntegerForKey("jinbi", 1500);
        EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1500) << path << ": kept in memory";
        // One line covers both the load and the write after it: the refused write adds no second
        // message for the same path.
        ASSERT_EQ(logged.size(), 1u) << path;
        EXPECT_NE(logged[0].find("not a regular file"), std::string::npos) << logged[0];
    }
    // A write that renamed a finished file over the path would have turned the FIFO into a regular
    // file.
    EXPECT_FALSE(fs::is_regular_file(fifo)) << "still the FIFO";
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
    EXPECT_FALSE(fs::exists("/dev/zero.tmp"));
}

TEST_F(SettingsStore, AProcessKilledDuringABurstOfWritesLeavesOldOrNewValues) {
    constexpr int kKeys = 20;
    auto key = [](int k) { return "key" + std::to_string(k); };
    // A long string makes each file take a while to write, so the kill often lands inside a write.
    const std::string padding(16 * 1024, 'x');
    UserDefault::getInstance()->setFilePath(file);
    UserDefault::getInstance()->setStringForKey("padding", padding);
    // The checks below rely on the keys being 0 before the fork, because the child counts up from
    // 1. These writes are made outside a group, so each key goes to the file separately.
    for (int k = 0; k < kKeys; ++k) UserDefault::getInstance()->setIntegerForKey(key(k).c_str(), 0);
    // The child reports each finished write through a pipe; the parent kills it after a given
    // number of them, while the child is already busy with the next ones.
    for (int writesBeforeKill : {1, 5, 20, 47}) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child has its own copy of the store after the fork, so its changes reach the parent
        // only through the file.
        if (child == 0) {
            close(progress[0]);
            // Rewrites every key with ever larger values until it is killed.
            for (int value = 1;; ++value)
                for (int k = 0; k < kKeys; ++k) {
                    UserDefault::getInstance()->setIntegerForKey(key(k).c_str(), value);
                    const char tick = 1;
                    // The tick is sent after setIntegerForKey returns, so a tick the parent reads
                    // stands for a write already finished. _exit ends the child at once, so that
                    // it does not carry on as a second test runner.
                    if (write(progress[1], &tick, 1) != 1) _exit(1);
                }
        }
        // With the parent's copy of the write end closed, a child that dies early makes read
        // return 0 and the assertion fail. Were it left open, the read would wait forever.
        close(progress[1]);
        char tick = 0;
        for (int n = 0; n < writesBeforeKill; ++n) ASSERT_EQ(read(progress[0], &tick, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is loaded, or it could still be writing during
        // the checks.
        waitpid(child, &status, 0);
        close(progress[0]);
        // Confirms that the signal ended the child, and not its own _exit after a failed tick.
        EXPECT_TRUE(WIFSIGNALED(status));

        logged.clear();
        // The parent's memory still holds its own values, so it has to load the file to see what
        // the child left. An empty log then means that the file was whole and readable.
        UserDefault::getInstance()->setFilePath(file);
        EXPECT_TRUE(logged.empty()) << "after " << writesBeforeKill << " writes: " << (logged.empty() ? "" : logged[0]);
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey("padding", ""), padding);
        // Writes go key by key in order, so a whole file holds a run of new values followed by old
        // ones: never increasing along the keys, by one at most, and at least what the parent saw.
        const int first = UserDefault::getInstance()->getIntegerForKey(key(0).c_str(), -1);
        // Allows one round of 20 keys as slack. After 47 writes the right side is 27, so key 0
        // must hold at least 2; it really holds 3 or more, as 47 writes are two full rounds and
        // seven keys of the third.
        EXPECT_GE(first * kKeys, writesBeforeKill - kKeys) << "after " << writesBeforeKill << " writes";
        int last = first;
        for (int k = 0; k < kKeys; ++k) {
            const int v = UserDefault::getInstance()->getIntegerForKey(key(k).c_str(), -1);
            // If the kill leaves exactly 47 writes in the file, keys 0 to 6 hold 3 and keys 7 to
            // 19 hold 2. From one key to the next the value may stay or fall by one, but not rise.
            EXPECT_TRUE(v == last || v == last - 1) << "after " << writesBeforeKill << " writes, key " << k << " = " << v;
            // The neighbour check alone would accept 3, 2, 1. This bound allows a single drop
            // along the whole row.
            EXPECT_GE(v, first - 1);
            last = v;
        }
        // The next round starts from what this one left.
        for (int k = 0; k < kKeys; ++k) UserDefault::getInstance()->setIntegerForKey(key(k).c_str(), 0);
    }
}

TEST_F(SettingsStore, ChangesInsideAGroupReachTheFileInOneWrite) {
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    std::vector<std::string> filesSeen;  // the file as each write finds it
    // The hook runs before each write, so the length of filesSeen is the number of writes so far.
    // It refers to locals of this test and is therefore removed before the test ends.
    store->setBeforeWriteForTests([&](int) { filesSeen.push_back(fs::exists(file) ? "file" : "none"); });
    auto purchase = [&](int coins, const char* item, bool leaveEarly) {
        // A group lasts as long as its scope. On any way out the inner one is destroyed before the
        // outer one, and the write happens when the outer one ends.
        UserDefault::Group outer;
        store->setIntegerForKey("jinbi", coins);
        {
            UserDefault::Group inner;  // a nested group ends without writing
            store->setBoolForKey(item, true);
            if (leaveEarly) return;
            store->setIntegerForKey("pingfen_chuxiannum", 1);
        }
        // Only the first purchase gets this far, as the second returns early, so the list must
        // still be empty here.
        EXPECT_TRUE(filesSeen.empty()) << "nothing written before the outer group ends";
    };
    purchase(701, "goumaishangyi_8_open", false);
    ASSERT_EQ(filesSeen.size(), 1u);
    purchase(402, "goumaixiezi_5_open", true);  // a return from inside both groups
    // The early return ends both groups, yet it adds exactly one write, and the changes made
    // before the return are in it.
    ASSERT_EQ(filesSeen.size(), 2u);
    {
        UserDefault::Group unchanged;
        store->setIntegerForKey("jinbi", 402);  // the value it has
    }
    EXPECT_EQ(filesSeen.size(), 2u) << "a group that changed nothing writes nothing";
    store->setBoolForKey("sound_flag", false);
    EXPECT_EQ(filesSeen.size(), 3u) << "outside a group every change is its own write";
    store->setBeforeWriteForTests(nullptr);
    store->setFilePath(file);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 402);
    EXPECT_TRUE(store->getBoolForKey("goumaishangyi_8_open", false));
    EXPECT_TRUE(store->getBoolForKey("goumaixiezi_5_open", false));
    // The 1 comes from the first purchase; the second left before setting this key, and its write
    // kept the earlier value.
    EXPECT_EQ(store->getIntegerForKey("pingfen_chuxiannum", 0), 1);
}

// A compact file of 200 KB whose unknown key would take 20 MB written with indentation.
TEST_F(SettingsStore, AWrittenFileIsCompactAndNeverLargerThanTheReaderTakes) {
    std::string big = R"({"format":"mv-settings","version":1,"values":{"jinbi":{"type":"int","value":1000},)"
                      R"("from_a_newer_game":{"type":"string","value":"kept","extra":)" + std::string(100, '[');
    // Puts 100000 zeros at the bottom of 100 nested arrays. Indented output would add a long run
    // of spaces to each of them, while the compact form needs two bytes per number.
    for (int i = 0; i < 100000; ++i) big += i ? ",0" : "0";
    big += std::string(100, ']') + "}}}";
    std::ofstream(file) << big;
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    {
        UserDefault::Group purchase;
        store->setIntegerForKey("jinbi", 701);
        store->setBoolForKey("goumaishangyi_8_open", true);
    }
    // The 200 bytes leave room for the one new entry and the line breaks between entries.
    // Indentation would go past that many times over.
    EXPECT_LT(fs::file_size(file), big.size() + 200) << "written as compactly as it came";
    store->setFilePath(file);
    EXPECT_TRUE(logged.empty()) << logged[0];
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 701);
    EXPECT_TRUE(store->getBoolForKey("goumaishangyi_8_open", false));
    EXPECT_EQ(store->getStringForKey("from_a_newer_game", ""), "kept");

    // One entry a line, without indentation, in key order.
    store->setFilePath(file + ".small");
    // The two keys are set in reverse order, so the expected text below shows that the file is
    // sorted by key and not by time of writing.
    store->setIntegerForKey("jinbi", 5);
    store->setBoolForKey("a", true);
    std::ifstream in(file + ".small");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "{\"format\":\"mv-settings\",\"version\":1,\"values\":{\n"
              "\"a\":{\"type\":\"bool\",\"value\":true},\n"
              "\"jinbi\":{\"type\":\"int\",\"value\":5}\n}}\n");

    // A change that would make the file larger than can be read back is refused, and said to be.
    store->setFilePath(file);
    const auto before = fs::file_size(file);
    // The string alone is 17 MiB, and the roughly 200 KB already in the file bring the total to
    // the 17.2 MiB named in the message.
    store->setStringForKey("huge", std::string(17u << 20, 'x'));
    EXPECT_EQ(fs::file_size(file), before) << "the old file stays";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot write \"" + file + "\" (the settings would take 17.2 MiB, more than the 16 MiB"),
              std::string::npos)
        << logged[0];
    EXPECT_EQ(store->getStringForKey("huge", "").size(), 17u << 20) << "kept in memory";
    // Loading again drops the oversized value from memory and goes back to the old file, which
    // must still be readable.
    store->setFilePath(file);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 701);
}

// 1e400 is valid JSON but beyond the largest double, about 1.8e308. The loss is limited to the
// entry that holds such a number, even when it sits deeper inside, as in the note array.
TEST_F(SettingsStore, ANumberTooLargeForAnyTypeLosesOnlyItsEntry) {
    std::ofstream(file) << R"({"format": "mv-settings", "version": 1, "values": {
        "jinbi": {"type": "int", "value": 2500},
        "language": {"type": "int", "value": 1e400},
        "unused": {"type": "float", "value": -1e400},
        "nested": {"type": "string", "value": "x", "note": [1, 2e999]},
        "sound_flag": {"type": "bool", "value": false}}})";
    UserDefault* store = UserDefault::getInstance();
    store->setFilePath(file);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 2500);
    EXPECT_FALSE(store->getBoolForKey("sound_flag", true));
    EXPECT_EQ(store->getIntegerForKey("language", 0), 0);
    // Two of the three keys are never read here, so their messages come from loading. Reading
    // language afterwards must not add a fourth.
    ASSERT_EQ(logged.size(), 3u);
    // The lines are expected in key order (language, nested, unused), although unused stands
    // before nested in the file. The index below follows that order.
    for (const char* key : {"language", "nested", "unused"})
        EXPECT_NE(logged[std::string(key) == "language" ? 0 : std::string(key) == "nested" ? 1 : 2].find(
                      "entry \"" + std::string(key) + "\" of \"" + file + "\" holds a number too large to read"),
                  std::string::npos);
    // The next write leaves them out, and the file reads back without a word.
    store->setIntegerForKey("jinbi", 2600);
    logged.clear();
    store->setFilePath(file);
    EXPECT_TRUE(logged.empty()) << logged[0];
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 2600);
}

// The settings path as a link, a loop of links, and a folder where the temporary file used to go.
TEST_F(SettingsStore, OddThingsAtOrBesideThePathAreNamedAndDoNotBlockWrites) {
    UserDefault* store = UserDefault::getInstance();
    fs::create_directory(dir + "/synced");
    std::ofstream(dir + "/synced/settings.json") << R"({"format":"mv-settings","version":1,"values":{}})";
    // The target is relative and resolves from the folder of the link, so it names the file in
    // synced.
    fs::create_symlink("synced/settings.json", file);
    // A folder with something in it sits at the settings path plus .tmp. It can be neither opened
    // as a file nor removed by a plain delete, and the write must succeed all the same.
    fs::create_directories(file + ".tmp/inside");
    store->setFilePath(file);
    store->setIntegerForKey("jinbi", 1300);
    EXPECT_TRUE(fs::is_symlink(file)) << "written through the link";
    // Loads through the real path this time, to show that the value reached the target of the
    // link.
    store->setFilePath(dir + "/synced/settings.json");
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1300);
    EXPECT_TRUE(logged.empty()) << logged[0];

    const std::string loop = dir + "/loop.json";
    // The link points to itself, so following it never arrives at a file and the system reports a
    // loop. The link itself can still be renamed, which is how it gets set aside.
    fs::create_symlink(loop, loop);
    store->setFilePath(loop);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "settings: \"" + loop + "\" cannot be read (a loop of symbolic links); kept as \"" + loop +
                             ".corrupt-1\", using defaults");
    store->setIntegerForKey("jinbi", 1400);
    store->setFilePath(loop);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1400) << "a fresh file in place of the loop";
}

TEST_F(SettingsStore, WithoutAFileValuesLiveInMemoryOnly) {
    UserDefault* store = UserDefault::getInstance();
    // SetUp has reset the store and no path is set yet, so this value has nowhere to go but
    // memory, and the folder stays empty.
    store->setIntegerForKey("jinbi", 1500);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1500);
    EXPECT_TRUE(fs::is_empty(dir));
    // A file in a folder that does not exist yet: the folder is made on the first write.
    const std::string nested = dir + "/config/marivellonza/settings.json";
    store->setFilePath(nested);
    EXPECT_EQ(store->getIntegerForKey("jinbi", 1000), 1000);  // the file's content, not memory's
    // The first write creates the missing folders along with the file. The reload that follows
    // proves it, since memory alone would not survive it.
    store->setBoolForKey("sound_flag", false);
    store->setFilePath(nested);
    EXPECT_FALSE(store->getBoolForKey("sound_flag", true));
    EXPECT_TRUE(logged.empty()) << logged[0];
}

}  // namespace

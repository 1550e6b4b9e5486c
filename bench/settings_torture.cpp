// The settings store under SIGKILL: a child process sets keys in a burst of writes and is killed at
// a random moment; the parent then reads the file back. Repeated many times, it shows that the store
// is never left unreadable, that every key holds the value last confirmed or the one being written
// at the kill, and that no temporary file outlives the next write.
//
//   bench_settings_torture [ROUNDS=1000] [SEED=1]
//
// Prints one line per 100 rounds and a summary; exits non-zero at the first broken round.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 8;

std::string keyName(int k) { return "torture_" + std::to_string(k); }

// The child: sets key (i % kKeys) to `first + i` for i = 0, 1, ...; reports each finished set on the
// pipe (one int: i) before it starts the next, until it is killed.
[[noreturn]] void writeForever(const std::string& file, int first, int pipeOut) {
    auto* store = engine::UserDefault::getInstance();
    store->resetForTests();
    store->setFilePath(file);
    for (int i = 0;; ++i) {
        store->setIntegerForKey(keyName(i % kKeys).c_str(), first + i);
        if (::write(pipeOut, &i, sizeof i) != sizeof i) std::_Exit(3);
    }
}

bool fail(int round, const std::string& what) {
    std::fprintf(stderr, "round %d: %s\n", round, what.c_str());
    return false;
}

bool runRound(int round, const std::string& file, std::mt19937& random, int expected[kKeys], long& confirmed) {
    int fds[2];
    if (::pipe(fds) != 0) return fail(round, "pipe failed");
    const int first = round * 1000000;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writeForever(file, first, fds[1]);
    }
    ::close(fds[1]);
    // Kill somewhere inside the burst: after 0 to 20 ms (a few to a few dozen writes with fsync).
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Every set the child confirmed, in order; the last one confirmed is the newest on disk or one
    // behind the set that was under way at the kill.
    int done = -1, i = 0;
    while (::read(fds[0], &i, sizeof i) == sizeof i) done = i;
    ::close(fds[0]);
    confirmed += done + 1;

    auto* store = engine::UserDefault::getInstance();
    store->resetForTests();
    store->setFilePath(file);
    for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
        if (entry.path().string().find(".corrupt-") != std::string::npos)
            return fail(round, "the store was unreadable and set aside: " + entry.path().string());
    for (int k = 0; k < kKeys; ++k) {
        const int value = store->getIntegerForKey(keyName(k).c_str(), -1);
        // The newest confirmed set of key k, and the set of key k that may have been under way.
        int confirmedValue = expected[k];
        for (int j = done; j >= 0; --j) {
            if (j % kKeys == k) { confirmedValue = first + j; break; }
        }
        const int inFlight = (done + 1) % kKeys == k ? first + done + 1 : confirmedValue;
        if (value != confirmedValue && value != inFlight)
            return fail(round, keyName(k) + " holds " + std::to_string(value) + ", expected " +
                                   std::to_string(confirmedValue) + " or " + std::to_string(inFlight));
        expected[k] = value;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    engine::Log::setSink([](const std::string&, const std::string&) {});
    char pattern[] = "/tmp/mv-torture-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const std::string file = std::string(pattern) + "/settings.json";
    int expected[kKeys];
    for (int& value : expected) value = -1;
    long confirmed = 0;
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int round = 0; ok && round < rounds; ++round) {
        ok = runRound(round, file, random, expected, confirmed);
        if (ok && (round + 1) % 100 == 0) std::printf("%d rounds, %ld confirmed writes\n", round + 1, confirmed);
    }
    if (ok) {
        // One ordinary write after the last kill: the temporary file of a killed write is gone.
        auto* store = engine::UserDefault::getInstance();
        store->setIntegerForKey("torture_done", 1);
        for (const auto& entry : fs::directory_iterator(pattern))
            if (entry.path().filename() != "settings.json") ok = fail(rounds, "left behind: " + entry.path().string());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d rounds, %ld confirmed writes, %.1f s\n", ok ? "ok" : "FAILED", rounds, confirmed, seconds);
    fs::remove_all(pattern);
    return ok ? 0 : 1;
}

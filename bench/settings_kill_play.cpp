// The real game under SIGKILL while it spends and earns coins: a child process boots the game
// headless on one settings file, opens the shop and buys piece after piece through the
// confirmation popup, earning the flight's 2000 coins (in one write group, as the flight's end
// does) whenever it runs short; the parent kills it at a random moment and reads the file back as
// the next start would. Every purchase is paid and bought in one write, so after any kill
//   coins + the prices of the bought pieces = 1000 + 2000 x (payments on disk)
// holds exactly; a purchase cut in two breaks it by the piece's price. When every piece is bought
// the file starts afresh.
//
//   bench_settings_kill_play [ROUNDS=200] [SEED=1] [MAX_MS=400]
//
// Prints one line per 50 rounds and a summary; exits non-zero at the first broken round.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "BenchSession.h"
#include "engine/scene/Node.h"
#include "engine/storage/UserDefault.h"
#include "shell/MainLayer.h"
#include "shell/ScreenManager.h"
#include "shell/UiLayer.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "state/UserManager.h"
#include "travel/GouMaiManager.h"
#include "travel/GouMaiView.h"
#include "travel/GouWu2ToolView.h"
#include "travel/GouWu2View.h"
#include "travel/GouWuView.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPayment = 2000;

template <typename T>
T* childOf(engine::Node* parent) {
    return parent ? parent->getChildOfType<T>() : nullptr;
}

void tapOn(GameSession& session, const engine::Node* node) {
    if (!node) std::_Exit(4);  // the shop is not what this tool expects
    const engine::Vec2 at = session.windowCentreOf(node);
    session.tap(at.x, at.y);
    session.wait(0.6);
}

// The child: plays until it is killed. Writes one byte on the pipe when the shop is open (the
// parent's clock starts then) and one per finished action ('b' bought, 'p' paid).
[[noreturn]] void play(const std::string& file, unsigned seed, int pipeOut) {
    GameSession session;
    engine::Log::setSink([](const std::string&, const std::string&) {});
    SessionConfig config;
    config.settingsFile = file;
    config.resourceDir = MV_RESOURCE_DIR;
    config.keepEvents = false;
    config.seed = seed;
    session.start(config, nullptr);
    session.wait(12.5);
    DataManager::getInstance()->setIsKuaiJieGouWu(true);
    ScreenManager::getInstance()->changeScene(SCENE_GOUWU, true);
    session.wait(3);
    auto* shop = childOf<GouWu2View>(dynamic_cast<GouWuView*>(MainLayer::getInstance()->getUINode()));
    if (!shop) std::_Exit(4);
    auto report = [pipeOut](char what) {
        if (::write(pipeOut, &what, 1) != 1) std::_Exit(3);
    };
    report('r');
    for (;;) {
        const GOUMAI_TYPE* piece = nullptr;
        for (const GOUMAI_TYPE& candidate : GouMaiManager::getInstance()->getItems())
            if (GouMaiManager::canBuy(candidate)) piece = &candidate;
        if (!piece) {  // all bought or sold out for this visit: stop here until killed
            session.wait(1);
            continue;
        }
        if (UserManager::getInstance()->getJinBi() < piece->price) {
            LocalManager::WriteGroup payment;
            UserManager::getInstance()->addJinBi(kPayment, nullptr);
            report('p');
            continue;
        }
        tapOn(session, childOf<GouWu2ToolView>(shop)->getToolNode()->findDescendantByName(piece->type));
        tapOn(session, shop->getUINode()->findDescendantByName("kuang")->getChildByName(piece->type)->getChildByTag(piece->index));
        GouMaiView* confirm = childOf<GouMaiView>(UiLayer::getInstance());
        if (!confirm) std::_Exit(5);
        tapOn(session, confirm->getUINode()->findDescendantByName("queding"));
        report('b');
    }
}

struct Ledger {
    int coins = 0, spent = 0, bought = 0;
};

// The file as the next start reads it.
Ledger readBack(const std::string& file) {
    auto* store = engine::UserDefault::getInstance();
    store->resetForTests();
    store->setFilePath(file);
    Ledger ledger;
    ledger.coins = store->getIntegerForKey("jinbi", 1000);
    for (const GOUMAI_TYPE& item : GouMaiManager::getInstance()->getItems()) {
        if (!store->getBoolForKey(LocalManager::goumaiKey(item.type, item.index).c_str(), false)) continue;
        ledger.spent += item.price;
        ++ledger.bought;
    }
    return ledger;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u);
    const int maxMs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 400;
    engine::Log::setSink([](const std::string&, const std::string&) {});
    char pattern[] = "/tmp/mv-kill-play-XXXXXX";
    if (!::mkdtemp(pattern)) return 2;
    const std::string file = std::string(pattern) + "/settings.json";
    long actions = 0, purchases = 0, payments = 0, fresh = 0;
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int round = 0; ok && round < rounds; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            play(file, static_cast<unsigned>(round + 1), fds[1]);
        }
        ::close(fds[1]);
        char what = 0;
        if (::read(fds[0], &what, 1) != 1) {
            std::fprintf(stderr, "round %d: the child did not reach the shop\n", round);
            ok = false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (maxMs * 1000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (::read(fds[0], &what, 1) == 1) {
            ++actions;
            (what == 'b' ? purchases : payments) += 1;
        }
        ::close(fds[0]);

        const Ledger ledger = readBack(file);
        for (const auto& entry : fs::directory_iterator(pattern))
            if (entry.path().string().find(".corrupt-") != std::string::npos) {
                std::fprintf(stderr, "round %d: the file was set aside: %s\n", round, entry.path().c_str());
                ok = false;
            }
        const int value = ledger.coins + ledger.spent - 1000;
        if (value < 0 || value % kPayment != 0) {
            std::fprintf(stderr, "round %d: %d coins and %d bought for %d: a purchase was cut in two\n", round,
                         ledger.coins, ledger.bought, ledger.spent);
            ok = false;
        }
        if (ledger.bought == static_cast<int>(GouMaiManager::getInstance()->getItems().size())) {
            fs::remove(file);  // everything bought: a new player
            ++fresh;
        }
        if (ok && (round + 1) % 50 == 0)
            std::printf("%d rounds, %ld actions finished (%ld purchases, %ld payments)\n", round + 1, actions, purchases,
                        payments);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d rounds killed at random, %ld purchases and %ld payments finished, %ld fresh files, %.1f s\n",
                ok ? "ok" : "FAILED", rounds, purchases, payments, fresh, seconds);
    fs::remove_all(pattern);
    return ok ? 0 : 1;
}

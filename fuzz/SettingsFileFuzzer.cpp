// The settings file from arbitrary bytes: load it, read every key the game stores with every type,
// then write one value, which must leave a file that loads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static bool ready = (fuzz::silenceLog(), fuzz::scratchDir(), true);
    (void)ready;
    // A file set aside as damaged gets a numbered name beside it; start every input from scratch.
    fuzz::removeScratchFiles("settings.json");
    std::string path = fuzz::writeScratchFile("settings.json", data, size);
    auto* store = engine::UserDefault::getInstance();
    store->resetForTests();
    store->setFilePath(path);
    for (const char* key : {"language", "sound_flag", "pingfen_chuxiannum", "pingfen_ispingfen", "jinbi"}) {
        store->getBoolForKey(key, false);
        store->getIntegerForKey(key, 0);
        store->getFloatForKey(key, 0);
        store->getStringForKey(key, "");
    }
    store->setIntegerForKey("jinbi", 7);
    store->resetForTests();
    store->setFilePath(path);
    if (store->getIntegerForKey("jinbi", 0) != 7) std::abort();  // the write was lost
    store->resetForTests();
    return 0;
}

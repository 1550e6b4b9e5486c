#include "platform/PingFenManager.h"

#include "engine/base/ResetRegistry.h"

PingFenManager* PingFenManager::getInstance() {
    static PingFenManager* instance = nullptr;
    if (!instance) {
        struct Made : PingFenManager {};
        instance = new Made();
        engine::ResetRegistry::add([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

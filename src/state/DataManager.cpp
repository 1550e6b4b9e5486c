#include "state/DataManager.h"

#include "engine/base/ResetRegistry.h"

DataManager* DataManager::getInstance() {
    static DataManager* instance = nullptr;
    if (!instance) {
        struct Made : DataManager {};
        instance = new Made();
        engine::ResetRegistry::add([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

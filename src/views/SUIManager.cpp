#include "views/SUIManager.h"

#include "engine/base/ResetRegistry.h"

SUIManager* SUIManager::getInstance() {
    static SUIManager* instance = nullptr;
    if (!instance) {
        struct Made : SUIManager {};
        instance = new Made();
        engine::ResetRegistry::add([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

#include "state/UserManager.h"

#include "engine/base/ResetRegistry.h"

UserManager* UserManager::getInstance() {
    static UserManager* instance = nullptr;
    if (!instance) {
        struct Made : UserManager {};
        instance = new Made();
        engine::ResetRegistry::add([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

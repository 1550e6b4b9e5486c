#include "state/DataManager.h"

#include "engine/base/ResetRegistry.h"

DataManager* DataManager::getInstance() {
    return engine::singleton<DataManager>([] { return new DataManager(); });
}

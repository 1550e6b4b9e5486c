/*
 * Supplies the factory here because the constructor is protected.
 */
#include "views/SUIManager.h"

#include "engine/base/ResetRegistry.h"

SUIManager* SUIManager::getInstance() {
    return engine::singleton<SUIManager>([] { return new SUIManager(); });
}

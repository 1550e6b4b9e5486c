/*
 * Supplies the shared map-stop memory; the lambda is written inside the class because the
 * constructor is protected.
 */
#include "travel/DiTuManager.h"

#include "engine/base/ResetRegistry.h"

DiTuManager* DiTuManager::getInstance() {
    return engine::singleton<DiTuManager>([] { return new DiTuManager(); });
}

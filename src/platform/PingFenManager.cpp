/*
 * Supplies the one shared manager through the engine's singleton helper and a factory lambda.
 */
#include "platform/PingFenManager.h"

#include "engine/base/ResetRegistry.h"

PingFenManager* PingFenManager::getInstance() {
    return engine::singleton<PingFenManager>([] { return new PingFenManager(); });
}

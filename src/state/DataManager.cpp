/*
 * Creates the shared run state and, when it is destroyed, releases whichever face pictures were
 * set.
 */
#include "state/DataManager.h"

#include "engine/base/ResetRegistry.h"
#include "engine/render/RenderTexture.h"

DataManager* DataManager::getInstance() {
    return engine::singleton<DataManager>([] { return new DataManager(); });
}

DataManager::~DataManager() {
    if (_SaveFace) _SaveFace->release();
    if (_SaveFace_LvXing) _SaveFace_LvXing->release();
}

#include "painting/SaveFaceManager.h"

SaveFaceManager* SaveFaceManager::getInstance() {
    static SaveFaceManager instance;
    return &instance;
}

// The capture itself joins with the makeup screens, whose face it draws.
void SaveFaceManager::onSaveFace(HuaZhuangView*) {}
void SaveFaceManager::onSaveFace_LvXing(LvXingHuaZhuangView*) {}

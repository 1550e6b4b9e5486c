#include "platform/RewardVideoManager.h"

#include "engine/base/ResetRegistry.h"

RewardVideoManager* RewardVideoManager::getInstance() {
    static RewardVideoManager* instance = nullptr;
    if (!instance) {
        struct Made : RewardVideoManager {};
        instance = new Made();
        engine::ResetRegistry::add([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    // Unlocking the item the video was for joins with the lockable lists and tools.
    (void)completed;
}

#include "platform/RewardVideoManager.h"

#include "engine/base/ResetRegistry.h"

RewardVideoManager* RewardVideoManager::getInstance() {
    return engine::singleton<RewardVideoManager>([] { return new RewardVideoManager(); });
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    // Unlocking the item the video was for joins with the lockable lists and tools.
    (void)completed;
}

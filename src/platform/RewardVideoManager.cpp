#include "platform/RewardVideoManager.h"

#include "engine/base/ResetRegistry.h"

RewardVideoManager* RewardVideoManager::getInstance() {
    return engine::singleton<RewardVideoManager>([] { return new RewardVideoManager(); });
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    // Unlocking the item the video was for joins with the lock list.
    (void)completed;
}

// No lock list yet: every item is open, so there is no badge to add and no video to offer.
bool RewardVideoManager::getIconIsLock(ListIconView*) const { return false; }
void RewardVideoManager::addIconLock(ListIconView*) {}
void RewardVideoManager::onClickIconLock(ListIconView*) {}
bool RewardVideoManager::getNodeIsLock(engine::Node*) const { return false; }
void RewardVideoManager::addNodeLock(engine::Node*, float) {}
void RewardVideoManager::onClickNodeLock(engine::Node*, bool) {}

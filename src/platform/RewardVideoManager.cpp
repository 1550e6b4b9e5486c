#include "platform/RewardVideoManager.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "platform/RewardVideoFailView.h"
#include "platform/RewardVideoLoadingView.h"
#include "platform/RewardVideoLockView.h"
#include "platform/SDKManager.h"
#include "shell/EffectLayer.h"
#include "shell/UiLayer.h"
#include "views/ListIconView.h"
#include "views/ParManager.h"

using namespace engine;

namespace {

constexpr const char* kLoadingName = "video_loading";
constexpr double kUnlockDelay = 0.2;
constexpr float kIconBadgeY = 0.4f;

// The lockable lists and how many items each has: items 2, 4, ... up to that count are locked.
struct LockedList {
    const char* name;
    int count;
};
constexpr LockedList kLockedLists[] = {
    {"icon_huazhuang_yanjing", 12},        {"icon_huazhuang_yanxian", 12},
    {"icon_huazhuang_meimao", 6},          {"icon_huazhuang_yanying", 12},
    {"icon_huazhuang_jiemao", 6},          {"icon_huazhuang_saihong", 12},
    {"icon_huazhuang_kouhong", 12},        {"icon_zhuangban_toufa", 8},
    {"icon_zhuangban_erhuan", 8},          {"icon_zhuangban_maozi", 8},
    {"icon_huazhuang_lvxing_yanjing", 12}, {"icon_huazhuang_lvxing_yanxian", 12},
    {"icon_huazhuang_lvxing_meimao", 6},   {"icon_huazhuang_lvxing_yanying", 12},
    {"icon_huazhuang_lvxing_jiemao", 6},   {"icon_huazhuang_lvxing_saihong", 12},
    {"icon_huazhuang_lvxing_kouhong", 12}, {"icon_huazhuang_lvxing_toufa", 8},
    {"icon_zhuangban_shangyi", 8},         {"icon_zhuangban_xiayi", 8},
    {"icon_zhuangban_weijin", 8},          {"icon_zhuangban_xiezi", 8},
};

// A list item's key is its icon name and number; any other node's is its name and tag.
std::pair<std::string, int> keyOf(Node* node) {
    if (auto* icon = dynamic_cast<ListIconView*>(node)) return {icon->getIconName(), icon->getIconNum()};
    return {node->getName(), node->getTag()};
}

}  // namespace

RewardVideoManager* RewardVideoManager::getInstance() {
    return engine::singleton<RewardVideoManager>([] { return new RewardVideoManager(); });
}

void RewardVideoManager::initLock() {
    _locks.clear();
    for (const LockedList& list : kLockedLists)
        for (int number = 2; number <= list.count; number += 2) _locks.push_back({list.name, number, false});
}

bool RewardVideoManager::isLocked(const std::string& name, int number) const {
    for (const REWARDVIDEO_TYPE& entry : _locks)
        if (entry.name == name && entry.number == number) return !entry.open;
    return false;
}

void RewardVideoManager::setCurrentOpen(const std::string& name, int number) {
    for (REWARDVIDEO_TYPE& entry : _locks)
        if (entry.name == name && entry.number == number) entry.open = true;
}

// ---- queries and badges -----------------------------------------------------------------------

bool RewardVideoManager::getIconIsLock(ListIconView* icon) const {
    return icon && isLocked(icon->getIconName(), icon->getIconNum());
}

bool RewardVideoManager::getNodeIsLock(Node* node) const { return node && isLocked(node->getName(), node->getTag()); }

void RewardVideoManager::addIconLock(ListIconView* icon) {
    if (getIconIsLock(icon)) addLock(icon, kIconBadgeY);
}

void RewardVideoManager::addNodeLock(Node* node, float yFactor) {
    if (getNodeIsLock(node)) addLock(node, yFactor);
}

void RewardVideoManager::addLock(Node* node, float yFactor) {
    // A panel adds its badges each time it enters the stage: one badge an item.
    if (node->getChildByName(RewardVideoLockView::kName)) return;
    RewardVideoLockView* badge = RewardVideoLockView::create();
    if (!badge) return;
    const Size size = node->getContentSize();
    badge->setPosition(size.width * 0.5f, size.height * yFactor);
    node->addChild(badge);
}

// ---- the offer --------------------------------------------------------------------------------

void RewardVideoManager::onClickIconLock(ListIconView* icon) { offer(icon); }

void RewardVideoManager::onClickNodeLock(Node* node, bool) { offer(node); }

void RewardVideoManager::offer(Node* node) {
    setOpenLock(node);
    onRewardVideoOpen();
}

void RewardVideoManager::onRewardVideoOpen() {
    SDKManager* sdk = SDKManager::getInstance();
    if (sdk->isRewardVideoLoader()) {
        if (RewardVideoLoadingView* loading = RewardVideoLoadingView::create()) {
            loading->setName(kLoadingName);
            UiLayer::getInstance()->addChild(loading);
        }
        sdk->showRewardVideo();
    } else {
        UiLayer::getInstance()->addChild(RewardVideoFailView::create());
    }
}

// ---- the unlock -------------------------------------------------------------------------------

void RewardVideoManager::onRewardVideoClose(bool completed) {
    UiLayer::getInstance()->removeChildByName(kLoadingName);
    // The video ends by itself while a finger may be on its way to its close button.
    EffectLayer::getInstance()->blockTouches(kCloseGuardSeconds);
    Node* target = getOpenLock();
    if (!target || !completed) return;
    if (!target->isRunning()) {
        // Its list was refilled or its screen left while the video played. Its own actions wait
        // while it is off the stage, so it unlocks only if it comes back; a node that never
        // returns is released with the next tap on a locked item.
        const auto [name, number] = keyOf(target);
        Log::writef("rewardvideo", "the item \"%s\" %d left the screen during its video; it unlocks if it returns",
                    name.c_str(), number);
    }
    target->runAction(
        Sequence::create(DelayTime::create(kUnlockDelay), CallFunc::create([this, target] { unlock(target); })));
}

void RewardVideoManager::unlock(Node* target) {
    RefPtr<Node> keep(target);  // clearing the target below may drop the last reference but ours
    while (target->getChildByName(RewardVideoLockView::kName)) target->removeChildByName(RewardVideoLockView::kName);
    const auto [name, number] = keyOf(target);
    setCurrentOpen(name, number);
    ParManager::getInstance()->addChuXianParticle(target);
    if (getOpenLock() == target) setOpenLock(nullptr);
}

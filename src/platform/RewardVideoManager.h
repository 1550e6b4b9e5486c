// Rewarded-video unlocks: which lockable items are open in this run, and the video's ready flag.
//
// Tool panels and item lists ask here whether an item is locked behind a rewarded video, put the
// lock badge on locked items when they build them, and hand a tap on a locked item over instead of
// using the item. Tools are keyed by node name and tag, list items by icon name and icon number.
// Until the lock list exists nothing is locked: the queries answer false and the badges and offers
// do nothing.
#pragma once

namespace engine {
class Node;
}
class ListIconView;

class RewardVideoManager {
public:
    static RewardVideoManager* getInstance();
    virtual ~RewardVideoManager() = default;

    virtual bool getRewardVideoSuccess() const { return _rewardVideoSuccess; }
    virtual void setRewardVideoSuccess(bool ready) { _rewardVideoSuccess = ready; }

    // The bridge reports a closed video; `completed` when it was watched to the end.
    void onRewardVideoClose(bool completed);

    // ---- locks of list items (icon name, icon number) ------------------------------------------
    // Whether the item must be unlocked by a video before it can be used.
    bool getIconIsLock(ListIconView* icon) const;
    // Adds the lock badge to a locked item (at half its width, 0.4 of its height).
    void addIconLock(ListIconView* icon);
    // A tap on a locked item: offers the video that unlocks it.
    void onClickIconLock(ListIconView* icon);

    // ---- locks of tools (node name, tag) ---------------------------------------------------------
    bool getNodeIsLock(engine::Node* node) const;
    // Adds the lock badge to a locked tool at half its width and `yFactor` of its height.
    void addNodeLock(engine::Node* node, float yFactor);
    // A tap on a locked tool: offers the video (`fromTool` is kept for the callers' symmetry).
    void onClickNodeLock(engine::Node* node, bool fromTool);

protected:
    RewardVideoManager() = default;

private:
    bool _rewardVideoSuccess = false;
};

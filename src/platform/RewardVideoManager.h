// Rewarded-video unlocks: which lockable items are open in this run, the lock badges, the offer of
// a video and the unlock once a video has been watched to the end.
//
// Every second item (the even numbers) of the makeup and dress-up lists starts locked; the lock
// list names them all. An item is keyed by a name and a number: a list item (ListIconView) by its
// icon name and icon number, any other node (a tool) by its node name and tag. Tool panels and
// lists ask here whether an item is locked, put the badge ("lock_rewardvideo") on locked items
// when they build them, and hand a tap on a locked item over instead of using it.
//
// A tap on a locked item makes it the open-lock target and offers a video: the waiting view when
// the platform has one ready, the failure popup when not. When the platform reports the video
// closed after its end, the target loses its badge 0.2 s later with a sparkle, and every entry
// with its key is open for the rest of the run. Unlocks are not stored: each run starts locked.
//
// The target may leave the screen while the video plays (its list is refilled, its panel flies
// away, the screen is left): the manager holds one reference to it, so a late close never
// touches a freed node, and the unlock runs only on a target that is still on the stage.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class ListIconView;

// One lockable item.
struct REWARDVIDEO_TYPE {
    std::string name;
    int number = 0;
    bool open = false;  // false: locked
};

class RewardVideoManager {
public:
    // The manager; the first call builds the lock list, all locked.
    static RewardVideoManager* getInstance();
    virtual ~RewardVideoManager() = default;

    // ---- accessors, in slot order --------------------------------------------------------------
    // The item whose lock the current video would open (held by one reference), or null.
    virtual engine::Node* getOpenLock() const { return _openLock.get(); }
    virtual void setOpenLock(engine::Node* node) { _openLock = node; }
    // Whether the platform has a video ready: set by its loaded callback, cleared when one shows.
    virtual bool getRewardVideoSuccess() const { return _rewardVideoSuccess; }
    virtual void setRewardVideoSuccess(bool ready) { _rewardVideoSuccess = ready; }

    // ---- locks of list items (icon name, icon number) ------------------------------------------
    // True if the first entry with the icon's key is locked; false if it is open or unlisted.
    bool getIconIsLock(ListIconView* icon) const;
    // Adds the badge to a locked item, at half its width and 0.4 of its height.
    void addIconLock(ListIconView* icon);
    // A tap on a locked item: it becomes the target and the video is offered.
    void onClickIconLock(ListIconView* icon);

    // ---- locks of tools (node name, tag) ---------------------------------------------------------
    bool getNodeIsLock(engine::Node* node) const;
    // Adds the badge to a locked tool at half its width and `yFactor` of its height.
    void addNodeLock(engine::Node* node, float yFactor);
    // A tap on a locked tool: it becomes the target and the video is offered (`fromTool` unused).
    void onClickNodeLock(engine::Node* node, bool fromTool);

    // ---- the video -------------------------------------------------------------------------------
    // The waiting view "video_loading" and the platform's video when one is ready, else the
    // failure popup; both on the UI layer.
    void onRewardVideoOpen();
    // The platform reports the video closed; `completed` when it was watched to the end. Removes
    // the waiting view; a completed video unlocks the target 0.2 s later. For kCloseGuardSeconds
    // after, no new touch reaches the game (a tap meant for the video's close button).
    void onRewardVideoClose(bool completed);
    static constexpr double kCloseGuardSeconds = 0.5;
    // Marks every entry with this key open.
    void setCurrentOpen(const std::string& name, int number);
    const std::vector<REWARDVIDEO_TYPE>& getLockList() const { return _locks; }

protected:
    RewardVideoManager() { initLock(); }

private:
    void initLock();
    bool isLocked(const std::string& name, int number) const;
    void addLock(engine::Node* node, float yFactor);
    void offer(engine::Node* node);
    void unlock(engine::Node* target);

    std::vector<REWARDVIDEO_TYPE> _locks;
    engine::RefPtr<engine::Node> _openLock;
    bool _rewardVideoSuccess = false;
};

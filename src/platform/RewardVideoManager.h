// Rewarded-video unlocks: which lockable items are open in this run, and the video's ready flag.
#pragma once

class RewardVideoManager {
public:
    static RewardVideoManager* getInstance();
    virtual ~RewardVideoManager() = default;

    virtual bool getRewardVideoSuccess() const { return _rewardVideoSuccess; }
    virtual void setRewardVideoSuccess(bool ready) { _rewardVideoSuccess = ready; }

    // The bridge reports a closed video; `completed` when it was watched to the end.
    void onRewardVideoClose(bool completed);

protected:
    RewardVideoManager() = default;

private:
    bool _rewardVideoSuccess = false;
};

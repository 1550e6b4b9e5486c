// The flight: the player, as cabin crew, seats the passengers, checks their belts, watches the
// take-off, serves meals and helps the passengers rest, sees them off and hands back what they
// left behind; the end pays 2000 coins. Between the chapters the player's girl says a line
// (FeiXingDuiHuaView); boarding, meal and rest are rated with stars (FeiXingJieGuoView).
//
// A step machine (steps FEIXING_TALK1 = 23 to FEIXING_END = 40, each entered once, in order) on
// two scene files: the cabin "r_csb/3_bj.csb" and its UI "r_csb/3.csb", whose nodes are:
//   "guke"             the passengers waiting to board; a passenger's tag names its seat
//   "zuowei"           the seats (tags 1..8), each with "ren" (the seated passenger), one or more
//                      "anquandai" (fastened belt), maybe "anquandai_kai" (open belt) and "zuo"
//   "guke_xin"         the mood bubble of the boarding passenger, three hearts
//   "anquandai_tishi"  a pulsing hint over every seat with an open belt, tagged like the seat
//   "jindu"/"bar"      the progress of the meal and rest services
//   "xiangfa"          the wish bubbles over the seats (tags 1..8)
//   "shiwu"            nine lost items (tagged), "shiwu_guke" their owners (same index),
//                      "shiwu_xiangfa" the bubble in which an owner shows the item wanted
//   "jinbi"            where the reward coins fly from
//
// Boarding: passengers come one at a time in a random order; their mood bubble loses a heart
// every 5 s (the countdown stops while the passenger is dragged), and one left alone for 15 s
// seats itself with no heart. A passenger sits down as soon as the finger is over its seat. The
// hearts kept make the stars: 7 or fewer one star, 8 to 15 two, 16 or more three.
//
// Passenger voices go by the tag of the passenger or seat: 1, 3, 4 and 7 are men and boys.
#pragma once

#include <string>
#include <vector>

#include "travel/StepView.h"

namespace engine {
class Sprite;
}

class FeiXingView : public StepView {
public:
    // Step 1 (nothing shown yet) and every field at its start value, then the view's init.
    static FeiXingView* create();
    const char* getTypeName() const override { return "FeiXingView"; }

    // Loads the cabin, hides what the steps show later, and starts step 23 after 1.5 s.
    void onRun() override;
    // The entry actions of the current step.
    void decodeStep() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- boarding -----------------------------------------------------------------------------
    // Brings the next passenger (drawn at random among those not yet shown) in from the left, or
    // ends boarding when every passenger has come.
    void addGuKe();
    // Starts the mood countdown of the boarding passenger: one heart less every 5 s.
    void addGuKeXinQing();

    // ---- seat belts ---------------------------------------------------------------------------
    // The belt of seat `seatTag` has been buckled in its popup; the stage ends 2 s after the last.
    void addAnQuanDaiEnd(int seatTag);
    // The waiting cue on the first belt hint still up (none while a belt popup is open).
    void addBeltCue();

    // ---- meal and rest services -----------------------------------------------------------------
    // Issue one wish if a bubble is free (a skip is not counted) and ask again 4 s later, until
    // fifteen have been issued. Meal wishes name a tray and an item number; rest wishes an item.
    void addFanXiangFa();
    void addXiuXiXiangFa();
    // A wish of `bubble` was fulfilled: sparkle, thanks, the bubble goes, the bar grows by 1/15.
    void addFan(engine::Node* bubble);
    void addXiuXi(engine::Node* bubble);
    // End the stage when the bar is at 99 % or more.
    void addFanEnd();
    void addXiuXiEnd();

    // ---- lost items ---------------------------------------------------------------------------
    // Brings the owner of the next lost item with the item in a bubble, or ends the stage.
    void addGuKeShiWu();
    // The owner got the item back: the bubble goes and the owner walks out to the right.
    void addGuKeShiWuEnd(engine::Node* owner);

    // ---- rules --------------------------------------------------------------------------------
    // Stars of the boarding from the hearts of every passenger.
    static int getStars(const std::vector<int>& moodScores);
    // "r_3/xiexie_nan1.mp3" ... "r_3/xiexie_nv2.mp3": the thanks of the passenger of that tag
    // (one of two, drawn with rand()).
    static std::string getXieXieSound(int tag);
    // "r_3/shiwang_nan.mp3" or "r_3/shiwang_nv.mp3".
    static std::string getShiWangSound(int tag);

    // ---- state (for the popups, the trays and tests) -------------------------------------------
    const std::vector<int>& getMoodScores() const { return _moodScores; }
    engine::Node* getCurrentPassenger() const { return _currentPassenger; }
    const std::vector<int>& getLostItems() const { return _lostItems; }
    int getLostItemIndex() const { return _lostItemIndex; }
    int getMealWishCount() const { return _mealWishCount; }
    int getRestWishCount() const { return _restWishCount; }
    // The service bar's percentage (100 when there is no bar).
    float getProgress() const;
    // A node of the UI by its name, or null.
    engine::Node* getUIChild(const char* name) const;
    // The seat with that tag, or null.
    engine::Node* getSeat(int tag) const;

private:
    void addDuiHua();
    void addJieGuo(int stars);
    void addAnQuanDai();
    void addQiFei();
    // The progress panel comes in for a service stage; the tray named `trayName` leaves after it.
    void addJinDu();
    void removeService(const char* trayName);
    void addDaoDa();
    void addEnd();
    // Sits the boarding passenger in `seat` with `hearts` hearts kept.
    void seatPassenger(engine::Node* passenger, engine::Node* seat, int hearts);
    void onSeatPassenger(engine::Node* passenger, engine::Node* seat);
    void onDeliverItem(engine::Node* item, const engine::Vec2& point);
    bool isDraggingPassenger() const;
    // A fulfilled wish, the same for both services.
    void fulfilWish(engine::Node* bubble);
    // A service tray slides up from 400 units below, named so that the result step can find it.
    void addService(BaseView* tray, const char* name);
    // A free bubble for a new wish, shown at scale 0 and emptied, with `count` raised; null when
    // `most` were issued or every bubble is busy.
    engine::Node* issueWish(int& count, int most);
    void showWish(engine::Node* bubble, engine::Sprite* wish);
    void addProgress(float percent);

    std::vector<int> _moodScores;
    engine::Node* _currentPassenger = nullptr;  // a child of "guke"
    int _mealWishCount = 0;
    int _mealWishMax = 15;
    int _restWishCount = 0;
    int _restWishMax = 15;
    std::vector<int> _lostItems;
    int _lostItemIndex = 0;
};

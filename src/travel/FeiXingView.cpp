/*
 * Runs the flight from boarding to the returned lost items as a chain of steps: decodeStep starts
 * the work of the current step, and that work leads to changeStep through a delayed action, a
 * touch or a child view. Boarding collects the scores for the first rating; the meal and the rest
 * share one progress bar and one set of wish bubbles; the items drawn on arrival are given back
 * one at a time. Equal tags tie passengers, seats and belt hints together. A hidden floating copy
 * tells the touch handlers that the drag has already hit its target.
 */
#include "travel/FeiXingView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MenuItemImage.h"
#include "platform/StepEndView.h"
#include "shell/ButtonLayer.h"
#include "state/LocalManager.h"
#include "state/SoundManager.h"
#include "state/UserManager.h"
#include "travel/FeiXingAnQuanDaiView.h"
#include "travel/FeiXingDuiHuaView.h"
#include "travel/FeiXingFanView.h"
#include "travel/FeiXingJieGuoView.h"
#include "travel/FeiXingXiuXiView.h"
#include "views/EffectManager.h"
#include "views/HeadManager.h"
#include "views/ParManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr const char* kBackgroundFile = "r_csb/3_bj.csb";
constexpr const char* kUiFile = "r_csb/3.csb";
constexpr const char* kTakeOffBackgroundFile = "r_csb/3_fei_bj.csb";
constexpr const char* kTakeOffAnimationFile = "r_csb/3_fei_animate.csb";

constexpr double kStartDelay = 1.5;
constexpr double kWalkInSeconds = 0.5;
constexpr double kHeartSeconds = 5;        // a heart is lost every 5 s
constexpr double kNextPassengerDelay = 0.5;
constexpr double kBeltsDoneDelay = 2;
constexpr double kTakeOffSeconds = 3;
constexpr int kLostItemCount = 5;
constexpr int kLostItemChoices = 9;
constexpr float kWishProgress = 100.0f / 15;  // one wish fills a fifteenth of the bar
constexpr int kFlightReward = 2000;
constexpr int kSeatCount = 8;
constexpr double kWishInterval = 4;        // a new wish every 4 s while a bubble is free
constexpr double kBubbleGrowSeconds = 0.3;
constexpr double kTraySlideSeconds = 0.5;
// A chapter line stays up at least this long (its girl walks in for 1 s) before it can be tapped.
constexpr float kWarmDelay = 0.5f;

// What a passenger may wish for at the meal: the tray it is served from and its pictures.
struct MealKind {
    const char* name;           // also the name of the trolley's tray
    const char* picturePrefix;  // + number (1..5) + ".png"
};
constexpr MealKind kMealKinds[] = {{"yinliao", "r_3/jicang/r_yinliao_"},
                                   {"lingshi", "r_3/jicang/r_lingshi_"},
                                   {"shiwu", "r_3/jicang/r_shiwu_"}};
// ... and to rest: the slot of the rest tray and its picture.
struct RestKind {
    const char* name;
    const char* picture;
};
constexpr RestKind kRestKinds[] = {{"maotan", "r_3/jicang/r_gongjuleibie_6.png"},
                                   {"yanzhao", "r_3/jicang/r_gongjuleibie_1.png"},
                                   {"erji", "r_3/jicang/r_gongjuleibie_3.png"},
                                   {"uzhen", "r_3/jicang/r_gongjuleibie_4.png"}};

// Chooses between the two voices by passenger tag; a tag outside these four, even an unknown one,
// gets the "nv" sounds.
bool isManTag(int tag) { return tag == 1 || tag == 3 || tag == 4 || tag == 7; }

void hideChildrenNamed(Node* parent, const char* name) {
    for (Node* child : parent->getChildren())
        if (child->getName() == name) child->setVisible(false);
}

void hideChildren(Node* parent) {
    if (!parent) return;
    for (Node* child : parent->getChildren()) child->setVisible(false);
}

// Returns null for a missing parent or an index out of range, so callers can address scene
// children by position without checking the scene file first.
Node* childAt(Node* parent, int index) {
    if (!parent || index < 0 || index >= static_cast<int>(parent->getChildrenCount())) return nullptr;
    return parent->getChildren()[index];
}

Node* childTagged(Node* parent, int tag) {
    if (!parent) return nullptr;
    for (Node* child : parent->getChildren())
        if (child->getTag() == tag) return child;
    return nullptr;
}

// The three hearts of the mood bubble that are still shown.
int visibleHearts(Node* bubble) {
    int hearts = 0;
    // The hearts are the first three children of the bubble; a missing one counts as lost.
    for (int i = 0; i < 3; ++i)
        if (Node* heart = childAt(bubble, i); heart && heart->isVisible()) ++hearts;
    return hearts;
}

void setChildVisible(Node* parent, int index, bool visible) {
    if (Node* child = childAt(parent, index)) child->setVisible(visible);
}
}  // namespace

FeiXingView* FeiXingView::create() { return createView<FeiXingView>(); }

// Null before the scene is loaded as well as for an unknown name, so one check by the caller
// covers both.
Node* FeiXingView::getUIChild(const char* name) const {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

// Seats are found by tag and not by position, because a passenger, a belt hint and a seat with the
// same tag belong together.
Node* FeiXingView::getSeat(int tag) const { return childTagged(getUIChild("zuowei"), tag); }

// ---- rules ----------------------------------------------------------------------------------------

int FeiXingView::getStars(const std::vector<int>& moodScores) {
    // The sum decides, not the average: 7 hearts give one star, 8 to 15 give two, 16 or more give
    // three. An empty list sums to 0 and gives one star.
    int hearts = 0;
    for (int score : moodScores) hearts += score;
    if (hearts <= 7) return 1;
    return hearts <= 15 ? 2 : 3;
}

std::string FeiXingView::getXieXieSound(int tag) {
    // Picks one of two recordings at random; tag 3 gives "r_3/xiexie_nan1.mp3" or
    // "r_3/xiexie_nan2.mp3".
    return std::string(isManTag(tag) ? "r_3/xiexie_nan" : "r_3/xiexie_nv") + std::to_string(std::rand() % 2 + 1) +
           ".mp3";
}

std::string FeiXingView::getShiWangSound(int tag) {
    return isManTag(tag) ? "r_3/shiwang_nan.mp3" : "r_3/shiwang_nv.mp3";
}

// ---- start and steps ------------------------------------------------------------------------------

void FeiXingView::onRun() {
    addScreenNodes(kBackgroundFile, kUiFile, ALIGN_CENTER);
    // The next button stays away during the flight; addEnd brings it back.
    ButtonLayer::getInstance()->setNextVisible(false);

    if (Node* passengers = getUIChild("guke")) {
        for (Node* passenger : passengers->getChildren()) {
            // Invisible means "has not come in yet": addGuKe draws its next passenger from the
            // invisible ones, so this must be done before boarding starts.
            passenger->setVisible(false);
            // The shadow and the ticket lie behind the passenger.
            if (Node* shadow = passenger->getChildByName("yingzi")) shadow->setLocalZOrder(-1);
            if (Node* ticket = passenger->getChildByName("piao")) ticket->setLocalZOrder(-1);
        }
    }
    if (Node* seats = getUIChild("zuowei")) {
        for (Node* seat : seats->getChildren()) {
            // Seats start without occupant and belts. seatPassenger shows "ren" when a passenger
            // sits down, and addAnQuanDai shows the belts afterwards.
            hideChildrenNamed(seat, "ren");
            hideChildrenNamed(seat, "anquandai");
            hideChildrenNamed(seat, "anquandai_kai");
        }
    }
    for (const char* name : {"guke_xin", "anquandai_tishi", "jindu", "shiwu_xiangfa"})
        if (Node* node = getUIChild(name)) node->setVisible(false);
    for (const char* name : {"xiangfa", "shiwu", "shiwu_guke"}) hideChildren(getUIChild(name));

    runAction(Sequence::create(DelayTime::create(kStartDelay),
                               CallFunc::create([this] { changeStep(FEIXING_TALK1); })));
}

void FeiXingView::decodeStep() {
    switch (getStep()) {
        // The line before the meal and the rest: the tray the next step brings is decoded while
        // the line is up, so that the step's first frame does not wait for its pictures.
        case FEIXING_TALK3:
            addDuiHua();
            ReaderManager::warmPictures(this, {FeiXingFanView::kSceneFile}, kWarmDelay);
            break;
        case FEIXING_TALK4:
            addDuiHua();
            ReaderManager::warmPictures(this, {FeiXingXiuXiView::kSceneFile}, kWarmDelay);
            break;
        case FEIXING_TALK1:
        case FEIXING_TALK2:
        case FEIXING_TALK5:
        case FEIXING_TALK6:
        case FEIXING_TALK7: addDuiHua(); break;
        case FEIXING_BOARDING: addGuKe(); break;
        case FEIXING_RESULT1: addJieGuo(getStars(_moodScores)); break;
        case FEIXING_BELTS: addAnQuanDai(); break;
        case FEIXING_TAKEOFF: addQiFei(); break;
        case FEIXING_MEAL:
            // The bar is shared by both services, so it is put back to 0 before the first wish of
            // this one can be fulfilled.
            addJinDu();
            addService(FeiXingFanView::create(), "fan_view");
            addFanXiangFa();
            break;
        case FEIXING_RESULT2:
            removeService("fan_view");
            // The rating is fixed at three stars because this step is reached by filling the bar;
            // only boarding computes its stars from scores.
            addJieGuo(3);
            break;
        case FEIXING_REST:
            addJinDu();
            addService(FeiXingXiuXiView::create(), "xiuxi_view");
            addXiuXiXiangFa();
            break;
        case FEIXING_RESULT3:
            removeService("xiuxi_view");
            addJieGuo(3);
            break;
        case FEIXING_ARRIVAL: addDaoDa(); break;
        case FEIXING_LOST_ITEMS: addGuKeShiWu(); break;
        case FEIXING_END: addEnd(); break;
        default: break;
    }
}

void FeiXingView::addDuiHua() {
    FeiXingDuiHuaView* dialogue = FeiXingDuiHuaView::create();
    if (!dialogue) return;
    addChild(dialogue);
    dialogue->addHua(getStep());
}

void FeiXingView::addJieGuo(int stars) {
    FeiXingJieGuoView* result = FeiXingJieGuoView::create();
    if (!result) return;
    addSUINode(result);
    result->addJieGuo(stars, getStep());
}

// ---- boarding -------------------------------------------------------------------------------------

void FeiXingView::addGuKe() {
    Node* passengers = getUIChild("guke");
    // An empty list stands in for a missing group, which then ends boarding at once through the
    // check below.
    const std::vector<Node*> all = passengers ? passengers->getChildren() : std::vector<Node*>();
    std::vector<Node*> waiting;
    for (Node* passenger : all)
        if (!passenger->isVisible()) waiting.push_back(passenger);
    if (waiting.empty()) {
        // Everyone has come in. The last passenger, seated or given up, leads here through one
        // more call of addGuKe.
        changeStep(FEIXING_RESULT1);
        return;
    }
    Node* passenger = nullptr;
    // Draws from the whole group until a hidden passenger comes up. The loop ends because the
    // check above has shown that there is at least one.
    while (!passenger) {
        Node* drawn = all[std::rand() % all.size()];
        if (!drawn->isVisible()) passenger = drawn;
    }
    passenger->setVisible(true);
    // The countdown's last callback reads this member to know whom it has to seat.
    _currentPassenger = passenger;
    // Every passenger starts with three hearts, also one seated before its countdown starts.
    for (int i = 0; i < 3; ++i) setChildVisible(getUIChild("guke_xin"), i, true);
    // The scene position is the target of the walk, so it must be read before the passenger is
    // moved out to the left.
    const Vec2 home = passenger->getPosition();
    passenger->setPositionX(-kDesignWidth);
    passenger->runAction(Sequence::create(MoveTo::create(kWalkInSeconds, home), CallFunc::create([this, passenger] {
                                              // One already seated on its way in needs no countdown.
                                              if (passenger->getOpacity() != 0) addGuKeXinQing();
                                          })));
}

void FeiXingView::addGuKeXinQing() {
    Node* bubble = getUIChild("guke_xin");
    if (!bubble) return;
    bubble->setVisible(true);
    for (int i = 0; i < 3; ++i) setChildVisible(bubble, i, true);
    // A heart goes after 5 s and another after 10 s; at 15 s the passenger gives up. Seated within
    // 5 s she scores 3, within 10 s 2, within 15 s 1, not counting the time the countdown is
    // paused.
    bubble->runAction(Sequence::create(
        DelayTime::create(kHeartSeconds), CallFunc::create([bubble] { setChildVisible(bubble, 2, false); }),
        DelayTime::create(kHeartSeconds), CallFunc::create([bubble] { setChildVisible(bubble, 1, false); }),
        DelayTime::create(kHeartSeconds), CallFunc::create([this, bubble] {
            bubble->setVisible(false);
            setChildVisible(bubble, 0, false);
            Node* passenger = _currentPassenger;
            if (!passenger) return;
            SoundManager::getInstance()->playEffect(getShiWangSound(passenger->getTag()));
            // Giving up still seats the passenger, with 0 hearts, so the seat is filled, the
            // rating gets its score and boarding can go on.
            seatPassenger(passenger, getSeat(passenger->getTag()), 0);
            addGuKe();
        })));
    // Picked up while still walking in: the countdown waits for the release.
    if (isDraggingPassenger()) bubble->pause();
}

bool FeiXingView::isDraggingPassenger() const {
    Node* copy = getDropingView();
    // The visible copy is what tells a held passenger from one just seated: onSeatPassenger hides
    // the copy but leaves the drop node set until the release.
    return _currentPassenger && getDropNode() == _currentPassenger && copy && copy->isVisible();
}

void FeiXingView::seatPassenger(Node* passenger, Node* seat, int hearts) {
    // Made transparent, not invisible: addGuKe would take an invisible passenger for one who has
    // not come in and draw her again. The walk-in callback also reads opacity 0 as "already
    // seated".
    passenger->setOpacity(0);
    if (seat)
        if (Node* seated = seat->getChildByName("ren")) seated->setVisible(true);
    // Both ways of taking a seat, the drop and the timeout, pass here, so each adds its score to
    // the list that getStars sums up.
    _moodScores.push_back(hearts);
}

void FeiXingView::onSeatPassenger(Node* passenger, Node* seat) {
    HeadManager::getInstance()->removeGuideHead();
    // Hiding the copy marks the hit: onTouchMoved then ignores the rest of the drag, and
    // onTouchEnded calls the next passenger instead of resuming the countdown.
    getDropingView()->setVisible(false);
    SoundManager::getInstance()->playEffect(getXieXieSound(passenger->getTag()));
    int hearts = 0;
    if (Node* bubble = getUIChild("guke_xin")) {
        // The pick-up paused the bubble. It is resumed before its actions are stopped, so that the
        // next passenger's countdown does not start on a paused node.
        bubble->resume();
        bubble->stopAllActions();
        bubble->setVisible(false);
        // The hearts left are the score: a drop when 7 s of the countdown have run finds one heart
        // gone and scores 2.
        hearts = visibleHearts(bubble);
    }
    seatPassenger(passenger, seat, hearts);
}

// ---- seat belts -----------------------------------------------------------------------------------

void FeiXingView::addAnQuanDai() {
    if (Node* seats = getUIChild("zuowei")) {
        for (Node* seat : seats->getChildren()) {
            // A seat with an open belt shows that one and waits to be buckled; a seat without one
            // shows its "anquandai" parts at once and needs no tap.
            if (Node* open = seat->getChildByName("anquandai_kai")) {
                open->setVisible(true);
                continue;
            }
            for (Node* child : seat->getChildren())
                if (child->getName() == "anquandai") child->setVisible(true);
        }
    }
    Node* hints = getUIChild("anquandai_tishi");
    if (!hints) return;
    hints->setVisible(true);
    for (Node* hint : hints->getChildren())
        hint->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5, 155), FadeTo::create(0.5, 255))));
    addBeltCue();
}

void FeiXingView::addBeltCue() {
    Node* hints = getUIChild("anquandai_tishi");
    Node* next = nullptr;
    // Takes the first hint still shown, so the cue moves through the unbuckled seats in child
    // order.
    for (Node* hint : hints ? hints->getChildren() : std::vector<Node*>())
        if (!next && hint->isVisible()) next = hint;
    if (!next) return;
    // The hints pulse, so their opacity says nothing: the cue waits while the hint is up and no
    // belt popup is open.
    RefPtr<Node> hint(next);
    // The condition holds a counted reference to the hint, so the node it asks about stays alive
    // as long as the cue keeps the function.
    HeadManager::getInstance()->addWaitHead(next, [this, hint] {
        if (!hint->isVisible() || getStep() != FEIXING_BELTS) return false;
        for (Node* child : getChildren())
            if (dynamic_cast<FeiXingAnQuanDaiView*>(child)) return false;
        return true;
    });
}

void FeiXingView::addAnQuanDaiEnd(int seatTag) {
    SoundManager::getInstance()->playEffect(getXieXieSound(seatTag));
    Node* seats = getUIChild("zuowei");
    for (Node* seat : seats ? seats->getChildren() : std::vector<Node*>()) {
        Node* open = seat->getChildByName("anquandai_kai");
        // A seat without an open belt was already shown buckled by addAnQuanDai, so there is
        // nothing to swap.
        if (seat->getTag() != seatTag || !open) continue;
        open->setVisible(false);
        for (Node* child : seat->getChildren()) {
            if (child->getName() != "anquandai") continue;
            child->setVisible(true);
            ParManager::getInstance()->addWanChengXiaoParticle(child, false);
        }
    }
    Node* hints = getUIChild("anquandai_tishi");
    Node* hint = childTagged(hints, seatTag);
    // A seat buckled a second time (its popup opened again while the first one closed) must not
    // end the stage twice.
    if (!hint || !hint->isVisible()) return;
    hint->setVisible(false);
    // Each hint stands for one unbuckled seat. While one is left the cue moves on to it; when none
    // is, take-off follows after 2 s.
    for (Node* other : hints->getChildren()) {
        if (other->isVisible()) {
            addBeltCue();
            return;
        }
    }
    runAction(Sequence::create(DelayTime::create(kBeltsDoneDelay),
                               CallFunc::create([this] { changeStep(FEIXING_TAKEOFF); })));
}

// ---- take-off -------------------------------------------------------------------------------------

void FeiXingView::addQiFei() {
    SoundManager::getInstance()->playEffect("r_3/qifei.mp3");
    Node* sky =
        ReaderManager::getNodeFromStudio(kTakeOffBackgroundFile, ALIGN_CENTER, SCALE_BIG, kDesignWidth, kDesignHeight);
    Node* plane = ReaderManager::getActionNodeFromStudio(kTakeOffAnimationFile, ALIGN_CENTER, SCALE_SMALL, false,
                                                         kDesignWidth, kDesignHeight);
    // The sky goes in before the plane, so that the plane is drawn over it.
    addChild(sky);
    addChild(plane);
    runAction(Sequence::create(DelayTime::create(kTakeOffSeconds), CallFunc::create([this, sky, plane] {
                                   // The next step is started while the sky and the plane are
                                   // still in place; they are taken away in the same callback,
                                   // after the cabin has its new step.
                                   changeStep(FEIXING_TALK3);
                                   sky->removeFromParent();
                                   plane->removeFromParent();
                               })));
}

// ---- meal and rest services -------------------------------------------------------------------------

void FeiXingView::addJinDu() {
    Node* panel = getUIChild("jindu");
    if (!panel) return;
    if (auto* bar = dynamic_cast<LoadingBar*>(panel->getChildByName("bar"))) bar->setPercent(0);
    panel->setVisible(true);
    // Grows from nothing to 0.8, its size in use. removeService shrinks the panel to 0 without
    // hiding it, and the next service starts again from here.
    panel->setScale(0);
    panel->runAction(ScaleTo::create(0.3, 0.8f));
}

void FeiXingView::removeService(const char* trayName) {
    if (Node* panel = getUIChild("jindu")) panel->runAction(ScaleTo::create(0.3, 0));
    // Finds the tray by the name addService gave it, lets it slide down for half a second and then
    // drop out of the screen by itself.
    if (Node* tray = getChildByName(trayName))
        tray->runAction(Sequence::create(MoveTo::create(0.5, Vec2(0, -400)), RemoveSelf::create()));
}

float FeiXingView::getProgress() const {
    Node* panel = getUIChild("jindu");
    auto* bar = panel ? dynamic_cast<LoadingBar*>(panel->getChildByName("bar")) : nullptr;
    // Without a bar the progress counts as full, so the first check at the end of a service
    // finishes the stage instead of leaving it with no way out.
    return bar ? bar->getPercent() : 100;
}

void FeiXingView::addProgress(float percent) {
    Node* panel = getUIChild("jindu");
    if (auto* bar = panel ? dynamic_cast<LoadingBar*>(panel->getChildByName("bar")) : nullptr)
        bar->setPercent(bar->getPercent() + percent);
}

void FeiXingView::addService(BaseView* tray, const char* name) {
    if (!tray) return;
    // removeService looks the tray up by this name, so both calls must use the same string.
    tray->setName(name);
    // Starts 400 below its place and slides up from there.
    tray->setPosition(0, -400);
    addChild(tray);
    tray->runAction(MoveTo::create(kTraySlideSeconds, Vec2(0, 0)));
}

Node* FeiXingView::issueWish(int& count, int most) {
    // Nothing is handed out beyond `most`. The count grows further down, only once a bubble has
    // really been found.
    if (count >= most) return nullptr;
    Node* bubbles = getUIChild("xiangfa");
    if (!bubbles) return nullptr;
    const std::vector<Node*>& all = bubbles->getChildren();
    // The draw below picks among the first eight bubbles only, so a free one must be among them; a
    // scene file with more bubbles than seats would otherwise loop for ever on the extra ones.
    const auto drawn = all.begin() + std::min<std::ptrdiff_t>(kSeatCount, static_cast<std::ptrdiff_t>(all.size()));
    const bool anyFree = std::any_of(all.begin(), drawn, [](Node* bubble) { return !bubble->isVisible(); });
    if (!anyFree) return nullptr;  // every passenger still waits: skipped, and not counted
    Node* bubble = nullptr;
    // Draws one of eight positions until it meets a free bubble. Positions beyond a shorter list
    // are simply drawn again, and the check above guarantees that a free one can be met.
    while (!bubble) {
        const int index = std::rand() % kSeatCount;
        if (index < static_cast<int>(all.size()) && !all[index]->isVisible()) bubble = all[index];
    }
    ++count;
    // The wish fulfilled last is still inside. It has to go, because a tray accepts only bubbles
    // with exactly one child.
    bubble->removeAllChildren();
    bubble->setVisible(true);
    // The caller grows the bubble to its own size, which differs between the meal and the rest.
    bubble->setScale(0);
    return bubble;
}

void FeiXingView::showWish(Node* bubble, Sprite* wish) {
    const Size size = bubble->getContentSize();
    wish->setPosition(size.width / 2, size.height / 2);
    bubble->addChild(wish);
    EffectManager::getInstance()->playScale(wish, 1, 1);
}

void FeiXingView::addFanXiangFa() {
    // Ends the chain of timed calls once the last wish has been issued.
    if (_mealWishCount >= _mealWishMax) return;
    if (Node* bubble = issueWish(_mealWishCount, _mealWishMax)) {
        // Nearer seats get bigger bubbles: rows of four, front to back.
        static constexpr float kBubbleScale[] = {1.0f, 0.82f, 0.75f, 0.65f};
        const int tag = bubble->getTag();
        // Tags 1 to 4 take entries 0 to 3 and tag 5 starts again at 0. Adding 4 before the second
        // remainder keeps the index valid for tag 0 too: -1 becomes 3.
        bubble->runAction(ScaleTo::create(kBubbleGrowSeconds, kBubbleScale[((tag - 1) % 4 + 4) % 4]));
        const MealKind& kind = kMealKinds[std::rand() % 3];
        const int number = std::rand() % 5 + 1;
        Sprite* wish = Sprite::create(std::string(kind.picturePrefix) + std::to_string(number) + ".png");
        // Name and tag are what the trolley compares with the dragged item, so they must be the
        // tray's name and the plate's number. "lingshi" with 2 shows "r_3/jicang/r_lingshi_2.png".
        wish->setName(kind.name);
        wish->setTag(number);
        showWish(bubble, wish);
    }
    // Scheduled again even if no bubble was free, so a skipped wish gets another try 4 s later.
    runAction(Sequence::create(DelayTime::create(kWishInterval), CallFunc::create([this] { addFanXiangFa(); })));
}

void FeiXingView::addXiuXiXiangFa() {
    if (_restWishCount >= _restWishMax) return;
    if (Node* bubble = issueWish(_restWishCount, _restWishMax)) {
        // Rest bubbles have one size, whatever the row.
        bubble->runAction(ScaleTo::create(kBubbleGrowSeconds, 1));
        const RestKind& kind = kRestKinds[std::rand() % 4];
        Sprite* wish = Sprite::create(kind.picture);
        // A rest wish is told by its name alone; there are no numbered variants as with the meals.
        wish->setName(kind.name);
        showWish(bubble, wish);
    }
    runAction(Sequence::create(DelayTime::create(kWishInterval), CallFunc::create([this] { addXiuXiXiangFa(); })));
}

void FeiXingView::fulfilWish(Node* bubble) {
    if (!bubble) return;
    ParManager::getInstance()->addWanChengXiaoParticle(bubble, false);
    SoundManager::getInstance()->playEffect(getXieXieSound(bubble->getTag()));
    // The bubble counts as free for issueWish only when it is hidden at the end of the 0.3 s, so
    // no new wish lands in one that is still shrinking.
    bubble->runAction(Sequence::create(ScaleTo::create(0.3, 0), Hide::create()));
    // The bar moves at once and not after the shrink, because the check on release may follow
    // immediately and must see this wish.
    addProgress(kWishProgress);
}

void FeiXingView::addFan(Node* bubble) { fulfilWish(bubble); }
void FeiXingView::addXiuXi(Node* bubble) { fulfilWish(bubble); }

void FeiXingView::addFanEnd() {
    // Fifteen steps of 100/15 may add up to slightly less than 100 in floating point. The limit of
    // 99 absorbs that, and 14 wishes, about 93.3, still stay below it.
    if (getProgress() >= 99) changeStep(FEIXING_RESULT2);
}

void FeiXingView::addXiuXiEnd() {
    if (getProgress() >= 99) changeStep(FEIXING_RESULT3);
}

// ---- arrival and lost items -------------------------------------------------------------------------

void FeiXingView::addDaoDa() {
    // One running delay orders the whole scene: each seat adds 0.5 s, and the lost items follow
    // after the last. With eight seats the last occupant starts at 3.6 s, the items at 4.1 s, and
    // the step changes at 5.1 s.
    double delay = 0.1;
    if (Node* seats = getUIChild("zuowei")) {
        for (Node* seat : seats->getChildren()) {
            for (Node* child : seat->getChildren()) {
                // The occupant rises and fades out while the belt parts of the same seat drop and
                // fade faster.
                if (child->getName() == "ren")
                    child->runAction(Sequence::create(
                        DelayTime::create(delay),
                        Spawn::create(MoveBy::create(1.0, Vec2(0, 100)), FadeTo::create(1.0, 0))));
                else if (child->getName() == "anquandai")
                    child->runAction(Sequence::create(
                        DelayTime::create(delay),
                        Spawn::create(MoveBy::create(0.3, Vec2(0, -50)), FadeTo::create(0.3, 0))));
            }
            delay += 0.5;
        }
    }

    // Five different items; a cabin with fewer items loses all it has.
    Node* items = getUIChild("shiwu");
    // Never more than the items there are, and 0 without the group, so the numbers drawn below are
    // valid child positions.
    const int choices = std::min<int>(kLostItemChoices, items ? static_cast<int>(items->getChildrenCount()) : 0);
    if (choices < kLostItemCount)
        Log::writef("flight", "%s: \"shiwu\" has %d lost items, fewer than %d", kUiFile, choices, kLostItemCount);
    const std::size_t wanted = static_cast<std::size_t>(std::min(kLostItemCount, choices));
    // Draws above the available items and repeated ones are thrown away. The loop ends because no
    // more different items are wanted than can be drawn.
    while (_lostItems.size() < wanted) {
        const int drawn = std::rand() % kLostItemChoices;
        if (drawn < choices && std::find(_lostItems.begin(), _lostItems.end(), drawn) == _lostItems.end())
            _lostItems.push_back(drawn);
    }
    for (int index : _lostItems) {
        // Not null: each index was checked against the number of children when it was drawn, and
        // without the group the list is empty.
        Node* item = childAt(items, index);
        item->setVisible(true);
        item->setScale(0);
        item->runAction(Sequence::create(
            DelayTime::create(delay),
            Spawn::create(ScaleTo::create(0.6, 1),
                          Sequence::create(RotateTo::create(0.3, 180), RotateTo::create(0.3, 360)))));
    }
    // One second more than the start of the items leaves room for their 0.6 s of growing and
    // turning.
    runAction(Sequence::create(DelayTime::create(delay + 1),
                               CallFunc::create([this] { changeStep(FEIXING_TALK6); })));
}

void FeiXingView::addGuKeShiWu() {
    // Each call brings on one owner, and the departure of the last leads here. With no lost items
    // at all the step ends on its first call.
    if (_lostItemIndex >= static_cast<int>(_lostItems.size())) {
        changeStep(FEIXING_TALK7);
        return;
    }
    const int index = _lostItems[_lostItemIndex];
    // One index serves for two groups: the item at a position in "shiwu" belongs to the owner at
    // the same position in "shiwu_guke".
    auto* item = dynamic_cast<Sprite*>(childAt(getUIChild("shiwu"), index));
    Node* bubble = getUIChild("shiwu_xiangfa");
    if (bubble) {
        bubble->removeAllChildren();
        bubble->setVisible(true);
        bubble->setScale(0);
        // Busy until it has grown, 1.3 s from now. onTouchBegan refuses to pick up items
        // meanwhile, so nothing can be handed over before the owner has arrived.
        markBusy(bubble);
        bubble->runAction(Sequence::create(DelayTime::create(1), ScaleTo::create(0.3, 1),
                                           CallFunc::create([bubble] { markTappable(bubble); })));
        if (item) {
            // Shares the texture of the lost item itself, so the picture in the bubble is the one
            // lying in the cabin.
            Sprite* wanted = Sprite::createWithTexture(item->getTexture());
            const Size size = bubble->getContentSize();
            wanted->setPosition(Vec2(size.width / 2, size.height / 2));
            wanted->setScale(0.6f);
            bubble->addChild(wanted);
            EffectManager::getInstance()->playScale(wanted, 0.6f, 0.6f);
            // The bubble carries the tag of the wanted item; onDeliverItem compares the dragged
            // item with it.
            bubble->setTag(item->getTag());
        }
    }
    if (Node* owner = childAt(getUIChild("shiwu_guke"), index)) {
        owner->setVisible(true);
        // The scene position is read first, since it is the end of the walk from the left.
        const Vec2 home = owner->getPosition();
        owner->setPositionX(-kDesignWidth);
        owner->runAction(MoveTo::create(1.0, home));
    }
    // Moves on already now, so that the call made when this owner has left finds the next item.
    ++_lostItemIndex;
}

void FeiXingView::onDeliverItem(Node* item, const Vec2& point) {
    Node* bubble = getUIChild("shiwu_xiangfa");
    Node* owners = getUIChild("shiwu_guke");
    if (!bubble || !owners) return;
    for (Node* owner : owners->getChildren()) {
        // Two things must hold: the middle of the picture lies over an owner, and the item is the
        // one shown in the bubble. A wrong item over the owner just goes on being dragged.
        if (!getIsClickNode(owner, point) || item->getTag() != bubble->getTag()) continue;
        item->setOpacity(0);
        // With the copy hidden, later moves of the same drag return early and cannot deliver the
        // item a second time.
        getDropingView()->setVisible(false);
        ParManager::getInstance()->addWanChengXiaoParticle(bubble, false);
        SoundManager::getInstance()->playEffect(getXieXieSound(owner->getTag()));
        addGuKeShiWuEnd(owner);
        return;
    }
}

void FeiXingView::addGuKeShiWuEnd(Node* owner) {
    if (Node* bubble = getUIChild("shiwu_xiangfa")) {
        // Blocks new pick-ups while the owner walks off; addGuKeShiWu makes the bubble tappable
        // again for the next one.
        markBusy(bubble);
        bubble->runAction(ScaleTo::create(0.3, 0));
    }
    // Waits for the bubble's shrink, leaves to the right by one design width, and only then calls
    // the next owner, so that owners come one at a time.
    owner->runAction(Sequence::create(DelayTime::create(0.3), MoveBy::create(1.0, Vec2(kDesignWidth, 0)),
                                      CallFunc::create([this, owner] {
                                          owner->setVisible(false);
                                          addGuKeShiWu();
                                      })));
}

void FeiXingView::addEnd() {
    addChild(StepEndView::create());
    LocalManager::WriteGroup payment;  // whatever the end stores, in one write
    UserManager::getInstance()->addJinBi(kFlightReward, getUIChild("jinbi"));
    ButtonLayer::getInstance()->setNextVisible(true);
    HeadManager::getInstance()->addWaitHead(ButtonLayer::getInstance()->getNextButton());
}

// ---- touches --------------------------------------------------------------------------------------

bool FeiXingView::onTouchBegan(Touch* touch, Event*) {
    // Forgets the hit of an earlier touch, since onTouchEnded opens a belt popup for whatever
    // click node it finds.
    setClickNode(nullptr);
    const Vec2 point = touch->getLocation();
    switch (getStep()) {
        case FEIXING_BOARDING: {
            Node* passengers = getUIChild("guke");
            for (Node* passenger : passengers ? passengers->getChildren() : std::vector<Node*>()) {
                if (!getIsClickNode(passenger, point)) continue;
                setDropNode(passenger);
                onDropBegin(touch, "", false, 0, 1.2f, false);
                // Passengers hang by their middle, so onTouchMoved can test the finger itself
                // against the seat. Lost items keep the corner anchor and need the shifted centre.
                getDropingView()->setAnchorPoint(Vec2(0.5f, 0.5f));
                // The countdown stands still while the passenger is held, so it cannot run out and
                // seat her in the middle of a drag.
                if (Node* bubble = getUIChild("guke_xin")) bubble->pause();
                // Points at the place "zuo" of the seat with the passenger's own tag, the one seat
                // that will accept her.
                if (Node* seat = getSeat(passenger->getTag()))
                    if (Node* point = seat->getChildByName("zuo"))
                        HeadManager::getInstance()->addGuideHead(point, HEAD_LEFT_BOTTOM);
                return true;
            }
            return false;
        }
        case FEIXING_BELTS: {
            Node* seats = getUIChild("zuowei");
            for (Node* seat : seats ? seats->getChildren() : std::vector<Node*>()) {
                Node* open = seat->getChildByName("anquandai_kai");
                // A seat can be tapped only while its open belt shows, so one already buckled does
                // not react to a tap on the seat.
                if (open && open->isVisible() && getIsClickNode(seat, point)) {
                    setClickNode(seat);
                    return true;
                }
            }
            Node* hints = getUIChild("anquandai_tishi");
            // A hint may be tapped in place of its seat. It is translated into the seat with the
            // same tag, so the release handles both in one way.
            for (Node* hint : hints ? hints->getChildren() : std::vector<Node*>()) {
                if (!getIsClickNode(hint, point)) continue;
                if (Node* seat = getSeat(hint->getTag())) {
                    setClickNode(seat);
                    return true;
                }
            }
            return false;
        }
        case FEIXING_LOST_ITEMS: {
            Node* bubble = getUIChild("shiwu_xiangfa");
            Node* items = getUIChild("shiwu");
            if (!bubble || !isTappable(bubble) || !items) return false;
            for (Node* item : items->getChildren()) {
                if (!getIsClickNode(item, point)) continue;
                setDropNode(item);
                onDropBegin(touch, "", false, 0, 1.2f, false);
                return true;
            }
            return false;
        }
        // Other steps take no touches here; they run by themselves or through the views placed on
        // the screen.
        default: return false;
    }
}

void FeiXingView::onTouchMoved(Touch* touch, Event*) {
    Sprite* copy = getDropingView();
    Node* dragged = getDropNode();
    // Also leaves once a target was hit, because the hit hides the copy while the drop node stays
    // set.
    if (!copy || !copy->isVisible() || !dragged) return;
    const Vec2 point = touch->getLocation();
    Node* group = dragged->getParent();
    // The group the dragged node comes from tells a passenger from a lost item.
    if (group && group->getName() == "guke") {
        Node* seats = getUIChild("zuowei");
        for (Node* seat : seats ? seats->getChildren() : std::vector<Node*>()) {
            // Only the seat with the passenger's own tag takes her; over other seats the drag
            // simply continues.
            if (seat->getTag() != dragged->getTag() || !getIsClickNode(seat, point)) continue;
            onSeatPassenger(dragged, seat);
            // The passenger is seated, so no further seat may take her and add another score.
            break;
        }
    } else if (group && group->getName() == "shiwu") {
        // The middle of the dragged picture, which hangs at (0.8, 0.2) from the finger.
        const Size size = copy->getContentSize();
        const Vec2 centre(point.x - 0.3f * size.width * copy->getScaleX(),
                          point.y + 0.3f * size.height * copy->getScaleY());
        onDeliverItem(dragged, centre);
    }
    onDropMove(touch);
}

void FeiXingView::onTouchEnded(Touch* touch, Event*) {
    Node* dragged = getDropNode();
    const bool passenger = dragged && dragged->getParent() && dragged->getParent()->getName() == "guke";
    if (passenger) {
        HeadManager::getInstance()->removeGuideHead();
        Sprite* copy = getDropingView();
        // A copy still visible means she was let go without a seat, so the countdown resumes. A
        // hidden one means she was seated during the move, and the next passenger is called half a
        // second later.
        if (copy && copy->isVisible()) {
            if (Node* bubble = getUIChild("guke_xin")) bubble->resume();
        } else {
            runAction(Sequence::create(DelayTime::create(kNextPassengerDelay),
                                       CallFunc::create([this] { addGuKe(); })));
        }
    }
    // A passenger not seated walks back to the door in front of the seats, solid: a see-through
    // copy would look as if she walked through them.
    if (dragged) onDropEnd(touch, passenger ? 255 : 100);

    Node* seat = getClickNode();
    // Click nodes are set only for seats in the belt step; the parent's name confirms that before
    // the popup opens.
    if (seat && seat->getParent() && seat->getParent()->getName() == "zuowei") {
        setClickNode(nullptr);
        FeiXingAnQuanDaiView* belt = FeiXingAnQuanDaiView::create();
        if (!belt) return;
        addSUINode(belt);
        belt->addAnQuanDai(seat->getTag());
    }
}

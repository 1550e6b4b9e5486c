/*
 * Runs a panel of tool items: it sorts touches into taps and drags, flies the panel in and out,
 * and puts items back where they started. onEnter records each item's start, which initTool and
 * onToolClickDropMoveEnd later restore. A press sets the click node, and that node steers the rest
 * of the touch: while it is set the release may be a tap, and once it is cleared moves and the
 * release go to the drag operations. The tap responses read the same node, or the drop node during
 * a drag.
 */
#include "views/ToolView.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "platform/RewardVideoManager.h"
#include "state/SoundManager.h"
#include "views/EffectManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr float kPullUnits = 60;       // design units an item is pulled out of the strip
constexpr int kTapUnits = 50;          // window units a tap may wander on each axis
constexpr float kFlightUnits = 400;    // design units off the edge
constexpr double kFlightSeconds = 0.5;
constexpr float kLockBadgeY = 0.2f;    // the badge sits low on a tool
// A finger that reaches the pull distance exactly counts, whatever the float rounding of the
// window conversion.
constexpr float kPullSlack = 1e-3f;

// The length test comes first because the sizes are unsigned: "ab" against "guan" would otherwise
// start at 2 - 4, which wraps to a huge index.
bool endsWith(const std::string& s, const char* suffix) {
    const std::size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool isNeverHit(const std::string& name) { return name == "noclick" || name == "yingzi"; }

// Reaches every shadow with the item's tag, where getYingZi hands back a single node. The item
// itself must not be null.
void showShadows(Node* item, bool visible) {
    if (!item->getParent()) return;
    for (Node* sibling : item->getParent()->getChildren())
        if (sibling->getName() == "yingzi" && sibling->getTag() == item->getTag()) sibling->setVisible(visible);
}
}  // namespace

Node* ToolView::getToolNode() const { return _uiNode ? _uiNode->getChildByName("tool") : nullptr; }

bool ToolView::isLocked(Node* item) { return RewardVideoManager::getInstance()->getNodeIsLock(item); }

// ---- stage ----------------------------------------------------------------------------------------

void ToolView::onEnter() {
    // Set before the base call, so a type chosen while that call runs is not overwritten. The
    // field itself starts as TOOL_DROP_MOVE.
    setDropType(TOOL_DROP_TOUCH);
    BaseView::onEnter();
    Node* tool = getToolNode();
    if (!tool) {
        Log::writef("views", "%s: the panel's scene file has no node \"tool\"", getTypeName());
        return;
    }
    for (Node* group : tool->getChildren()) {
        for (Node* item : group->getChildren()) {
            // The order of the records matters as well: findToolPosition tells items with the same
            // name and tag apart by their place in it.
            _toolPositions.push_back({group->getName() + item->getName(), item->getTag(), item->getPosition(),
                                      item->getRotation()});
            RewardVideoManager::getInstance()->addNodeLock(item, kLockBadgeY);
        }
    }
}

// ---- touches --------------------------------------------------------------------------------------

bool ToolView::onTouchBegan(Touch* touch, Event*) {
    _touchBeganPoint = touch->getLocation();
    setClickNode(nullptr);
    Node* tool = getToolNode();
    if (!tool) return false;
    for (Node* group : tool->getChildren()) {
        const std::vector<Node*>& items = group->getChildren();
        // The item drawn on top first.
        for (std::size_t i = items.size(); i-- > 0;) {
            Node* item = items[i];
            // Skipping instead of stopping lets an item beneath a decoration or shadow still take
            // the press.
            if (isNeverHit(item->getName()) || !getIsClickNode(item, _touchBeganPoint)) continue;
            setClickNode(item);
            // The press is claimed here without a drag: a locked item waits for the release to
            // offer its video, and a TOOL_DROP_MOVE panel waits for onTouchMoved to see the pull.
            if (getDropType() != TOOL_DROP_TOUCH || isLocked(item)) return true;
            // The drag has begun: later moves and the release go to the drop operations.
            if (onToolDropBegan(touch)) setClickNode(nullptr);
            return true;
        }
    }
    return false;
}

// A null click node means a drag is running, because a press that hit no item was not claimed and
// sends no moves here.
void ToolView::onTouchMoved(Touch* touch, Event*) {
    Node* item = getClickNode();
    if (!item) {
        onToolDropMoved(touch);
        return;
    }
    if (item->getName() == "bg" || getDropType() != TOOL_DROP_MOVE) return;
    // At a small scale of 0.5 the distance is 60 × 0.5 = 30 less the slack, so a finger going from
    // y = 100 to y = 130 has pulled the item. Only one axis counts, so sliding along the strip
    // starts no drag.
    const float d = kPullUnits * designSmallScale() - kPullSlack;
    const Vec2 at = touch->getLocation();
    const bool pulled = getIsVertical() ? _touchBeganPoint.x - at.x >= d : at.y - _touchBeganPoint.y >= d;
    if (!pulled || isLocked(item)) return;
    // While the answer is false the click node stays, so each further move beyond the distance
    // asks again and the release can still be a tap.
    if (onToolDropBegan(touch)) setClickNode(nullptr);
}

void ToolView::onTouchEnded(Touch* touch, Event*) {
    Node* item = getClickNode();
    if (!item) {
        onToolDropEnded(touch);
        return;
    }
    const Vec2 at = touch->getLocation();
    // Each distance truncated to whole window units may be at most kTapUnits. Compared as floats:
    // a touch far outside the window (a node placed at the edge of what scene files allow) holds
    // no int, and a distance that is not a number is no tap.
    const float dx = std::abs(at.x - _touchBeganPoint.x), dy = std::abs(at.y - _touchBeganPoint.y);
    // A press at x = 100 released at 150.9 is still a tap, as 50.9 is below 51; released at 151 it
    // is a swipe. The comparisons are negated so that a distance that is not a number also ends
    // here.
    if (!(dx < kTapUnits + 1) || !(dy < kTapUnits + 1)) return;  // a swipe
    if (item->getName() == "bg") return;
    SoundManager::getInstance()->playEffect("click_btn.mp3");
    if (isLocked(item)) {
        RewardVideoManager::getInstance()->onClickNodeLock(item, true);
        return;
    }
    // The click node is still set during this call, which onToolClickJump and the other tap
    // responses rely on.
    onToolClick(touch);
}

bool ToolView::onToolDropBegan(Touch*) { return false; }
void ToolView::onToolDropMoved(Touch*) {}
void ToolView::onToolDropEnded(Touch*) {}
void ToolView::onToolClick(Touch*) {}
void ToolView::onCloseHeZi(std::string) {}

// ---- flight ---------------------------------------------------------------------------------------

void ToolView::addComeAction(int direction, bool lockTouches) {
    if (lockTouches) clearEvent(true);
    setVisible(true);
    // Drops the closing step of an earlier flight too, so a locked exit cut short cannot hide the
    // panel after it has come back.
    stopAllActions();
    const Size win = Director::getInstance()->getWinSize();
    if (direction == TOOL_COME_RIGHT) {
        // A window 1360 wide starts the panel at 400 × 1360 / 680 = 800. Only x is set; the flight
        // brings both axes to 0.
        setPositionX(kFlightUnits * win.width / kDesignWidth);
    } else if (direction == TOOL_COME_DOWN) {
        setPositionY(-kFlightUnits * win.height / kDesignHeight);
    } else {
        return;
    }
    runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kFlightSeconds, Vec2(0, 0))), CallFunc::create([this, lockTouches] {
                                   if (lockTouches) clearEvent(false);
                               })));
}

void ToolView::addExitAction(int direction, bool lockTouches) {
    if (lockTouches) clearEvent(true);
    stopAllActions();
    const Size win = Director::getInstance()->getWinSize();
    Vec2 target;
    if (direction == TOOL_EXIT_RIGHT) {
        target = Vec2(kFlightUnits * win.width / kDesignWidth, 0);
    } else if (direction == TOOL_EXIT_DOWN) {
        target = Vec2(0, -kFlightUnits * win.height / kDesignHeight);
    } else {
        return;
    }
    // Without lockTouches the panel stays visible at its target. With it, touches are left off
    // here on purpose of the hidden state, and a locked addComeAction turns them on again.
    runAction(Sequence::create(EaseBackIn::create(MoveTo::create(kFlightSeconds, target)), CallFunc::create([this, lockTouches] {
                                   if (lockTouches) setVisible(false);
                               })));
}

// ---- items ----------------------------------------------------------------------------------------

const TOOLPOSITION* ToolView::findToolPosition(const Node* group, const Node* item) const {
    // Items are unique by name and tag in every panel of the game; where two share both (two
    // decorations "noclick"), each keeps its own record rather than all taking the last one.
    const std::string key = group->getName() + item->getName();
    // The rank counts same-key siblings ahead of the item. For the second of two "noclick" items
    // it is 1: the first matching record lowers it to 0 and the second is returned. The rank
    // follows the current child order, so reordering such twins swaps their records.
    int rank = 0;
    for (const Node* sibling : group->getChildren()) {
        if (sibling == item) break;
        if (sibling->getName() == item->getName() && sibling->getTag() == item->getTag()) ++rank;
    }
    const TOOLPOSITION* last = nullptr;
    for (const TOOLPOSITION& record : _toolPositions) {
        if (record.name != key || record.tag != item->getTag()) continue;
        if (rank-- == 0) return &record;
        last = &record;
    }
    // With fewer matching records than the rank asks for, the last match serves; with none this is
    // null and restoreToolPosition leaves the item alone.
    return last;
}

void ToolView::restoreToolPosition(Node* group, Node* item) const {
    if (const TOOLPOSITION* record = findToolPosition(group, item)) {
        // Only position and rotation are recorded; scale, colour and opacity stay as they are.
        item->setPosition(record->position);
        item->setRotation(record->rotation);
    }
}

void ToolView::initTool() {
    if (Node* tool = getToolNode()) {
        for (Node* group : tool->getChildren()) {
            for (Node* item : group->getChildren()) {
                // Actions stop before the restore, or a running move or wobble would carry the
                // item away from its start again.
                item->stopAllActions();
                item->setVisible(true);
                restoreToolPosition(group, item);
            }
        }
    }
    // Has to follow the loop, which has just shown the open and closed pictures of every box
    // alike; the null tap hides the open ones again.
    onDecodeHeZiState(nullptr);
}

void ToolView::onDecodeHeZiState(Node* node) {
    // Names are "<base><one separator>kai" and "<base><one separator>guan".
    const std::string clicked = node ? node->getName() : std::string();
    const bool clickedOpen = endsWith(clicked, "kai"), clickedClosed = endsWith(clicked, "guan");
    std::string base;
    // Longer than 4 keeps both cuts in range, since "guan" and its separator take 5 characters. A
    // tap on "a1_guan" gives the base "a1" and remembers it; a tap on "a1_kai" gives the same base
    // but leaves the remembered name alone.
    if (clicked.size() > 4) {
        if (clickedOpen) {
            base = clicked.substr(0, clicked.size() - 4);
        } else if (clickedClosed) {
            base = clicked.substr(0, clicked.size() - 5);
            _openHeZiName = base;
        }
    }
    Node* tool = getToolNode();
    if (!tool) return;
    for (Node* group : tool->getChildren()) {
        for (Node* item : group->getChildren()) {
            const std::string& name = item->getName();
            if (name.size() <= 3) continue;
            if (endsWith(name, "kai")) {
                // After a tap on "a1_guan", "a1_kai" shows and "a1_guan" hides, while "b2_kai"
                // hides and "b2_guan" shows, so one box at most is open. After a tap on "a1_kai"
                // the clickedOpen test hides that picture too.
                item->setVisible(name.substr(0, name.size() - 4) == base && !clickedOpen);
            } else if (endsWith(name, "guan") && name.size() >= 5) {
                item->setVisible(!(name.substr(0, name.size() - 5) == base && clickedClosed));
            }
            if (Node* shadow = getYingZi(item)) shadow->setVisible(item->isVisible());
        }
    }
}

// ---- tap responses --------------------------------------------------------------------------------

void ToolView::onToolClickJump() {
    Node* item = getClickNode();
    if (!item) return;
    // The shadow's 0.5 s wait below matches the length of one jump, so the two have to change
    // together.
    EffectManager::getInstance()->playJump(item, 1);
    if (Node* shadow = getYingZi(item))
        shadow->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5), Show::create()));
}

void ToolView::onToolClickShake() { EffectManager::getInstance()->playShake(getClickNode()); }

void ToolView::onToolClickMove() {
    Node* item = getClickNode();
    if (!item) return;
    // The move is relative: a second call with no reset between starts from the raised place and
    // lifts the item further.
    item->runAction(MoveBy::create(0.2, Vec2(0, 30)));
    if (Node* shadow = getYingZi(item)) shadow->setVisible(false);
}

void ToolView::onToolClickGray() {
    Node* item = getClickNode();
    if (!item) return;
    item->setColor(Color3B(100, 100, 100));
    if (Node* shadow = getYingZi(item)) shadow->setVisible(false);
}

void ToolView::onToolClickDropMove() {
    Node* item = getDropNode();
    if (!item) return;
    // The wobble never ends by itself, so the rise runs beside it as a separate action;
    // onToolClickDropMoveEnd stops the wobble.
    item->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5, -20), RotateTo::create(0.5, 20))));
    item->runAction(MoveBy::create(0.2, Vec2(0, 30)));
    if (Node* shadow = getYingZi(item)) shadow->setVisible(false);
}

void ToolView::onToolClickDropMoveEnd() {
    Node* item = getDropNode();
    if (!item) {
        initTool();
        return;
    }
    item->stopAllActions();
    // The wobble may stop at any tilt between -20° and 20°, so the recorded rotation is needed as
    // much as the position.
    if (Node* group = item->getParent()) restoreToolPosition(group, item);
    // An item that was hidden during the drag keeps its shadows hidden.
    if (item->isVisible()) showShadows(item, true);
}

void ToolView::onForeverJumpTool(const std::string& name, bool reset) {
    // The reset comes before the search, so it happens even if no item has the name, and it cannot
    // stop the jump started below.
    if (reset) initTool();
    Node* tool = getToolNode();
    if (!tool) return;
    for (Node* group : tool->getChildren()) {
        for (Node* item : group->getChildren()) {
            if (item->getName() != name) continue;
            item->stopAllActions();
            EffectManager::getInstance()->playJump(item, 0);
            if (Node* shadow = getYingZi(item)) shadow->setOpacity(0);
            return;
        }
    }
}

void ToolView::addTanChuBtn(Node* node) {
    if (!node) return;
    const std::vector<Node*> children = node->getChildren();
    double delay = 0.1;
    for (Node* child : children) {
        child->setVisible(false);
        // The children must stand at their final places when this is called, since the place read
        // here is where each one lands.
        const Vec2 home = child->getPosition();
        child->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([child, home] {
                                              child->setPosition(home + Vec2(200, 0));
                                              child->setVisible(true);
                                          }),
                                          EaseBackOut::create(MoveTo::create(0.5, home))));
        delay += 0.2;
    }
    clearEvent(true);
    // Three children start at 0.1, 0.3 and 0.5 s, the last lands at 1.0 s, and touches return at
    // 0.6 + 0.6 = 1.2 s. The timer is one of the panel's own actions, so it must run out before a
    // flight calls stopAllActions.
    runAction(Sequence::create(DelayTime::create(0.6 + 0.2 * double(children.size())),
                               CallFunc::create([this] { clearEvent(false); })));
}

#include "views/HeadManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "shell/EffectLayer.h"
#include "shell/UiLayer.h"
#include "views/BaseView.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
constexpr int kHeadZOrder = 100 + 1;  // just above the drag copy
constexpr const char* kClickHead = "click_head";
constexpr const char* kMoveHead = "move_head";
constexpr const char* kCircleHead = "circle_head";
constexpr const char* kGuideHead = "tishiquan_head";
constexpr const char* kWaitHead = "wait_head";
constexpr const char* kWaitCheck = "wait_check";

float smallScale() { return designSmallScale(); }

// A point of the node's parent space, in world coordinates.
Vec2 toWorld(const Node* node, const Vec2& parentPoint) {
    // A node's position is given in its parent's space, so the parent has to convert it. Without a
    // parent the point is taken as world coordinates already.
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(parentPoint) : parentPoint;
}

Vec2 worldPosition(const Node* node) { return toWorld(node, node->getPosition()); }

// Adds a hand to the effect layer at a world point.
void addHand(Node* hand, const std::string& name, const Vec2& worldPoint) {
    EffectLayer* layer = EffectLayer::getInstance();
    hand->setName(name);
    hand->setScale(smallScale());
    // The hand becomes a child of the layer, so its position must be in the layer's space, not in
    // the world's.
    hand->setPosition(layer->convertToNodeSpace(worldPoint));
    layer->addChild(hand, kHeadZOrder);
}

// The anchor is the spot of the picture that lands on the target: {0, 1} is its upper-left corner,
// {0.25, 0.7} lies a quarter across and seven tenths up.
Sprite* makeHand(const char* picture, const Vec2& anchor) {
    Sprite* hand = Sprite::create(picture);
    hand->setAnchorPoint(anchor);
    return hand;
}

void removeAllNamed(const std::string& name) {
    // Matches are collected first, because removing a child while walking the layer's list would
    // change that list under the loop. The references keep the hands alive until they are removed.
    std::vector<RefPtr<Node>> found;
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName() == name) found.emplace_back(child);
    for (Node* hand : found) hand->removeFromParent();
}
}  // namespace

HeadManager* HeadManager::getInstance() {
    static HeadManager* instance = new HeadManager();
    return instance;
}

// ---- placement ----------------------------------------------------------------------------------

Vec2 HeadManager::getClickPoint(const Node* node, int position) {
    Vec2 unit;
    switch (position) {
        case HEAD_LEFT_BOTTOM: unit = Vec2(0, 0); break;
        case HEAD_RIGHT_CENTER: unit = Vec2(1, 0.5f); break;
        case HEAD_CENTER: unit = Vec2(0.5f, 0.5f); break;
        // Covers HEAD_NODE_POSITION and any unknown value.
        default: return worldPosition(node);
    }
    const Vec2 anchor = node->getAnchorPoint();
    const Size size = node->getContentSize();
    // The distance from the anchor to the wanted spot, in the parent's units. A 100 × 60 node with
    // a centred anchor, scale 2 and position (300, 200) gives (0.5 × 100 × 2, 0) = (100, 0) for
    // HEAD_RIGHT_CENTER, so the hand points at (400, 200). The node's own rotation is not taken
    // into account.
    const Vec2 offset((unit.x - anchor.x) * size.width * node->getScaleX(),
                      (unit.y - anchor.y) * size.height * node->getScaleY());
    return toWorld(node, node->getPosition() + offset);
}

Vec2 HeadManager::getGuidePoint(const Node* node, int position) {
    if (position == HEAD_NODE_POSITION) return worldPosition(node);
    // Every other value points at the centre, without the node's own scale.
    const Vec2 anchor = node->getAnchorPoint();
    const Size size = node->getContentSize();
    // A 100 × 60 node anchored at its lower-left corner gives (50, 30) at any scale, while
    // getClickPoint with HEAD_CENTER gives (100, 60) at scale 2.
    const Vec2 offset((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
    return toWorld(node, node->getPosition() + offset);
}

// ---- tapping hand -------------------------------------------------------------------------------

void HeadManager::addClickHead(Node* node, int position) {
    // The old hands go before the null test, so a call with a null node still clears the tap, move
    // and guide hands. A circling hand is left alone.
    removeClickHead();
    removeMoveHead();
    removeGuideHead();
    if (!node) return;
    Sprite* hand = makeHand("head_click1.png", {0.25f, 0.7f});
    addHand(hand, kClickHead, getClickPoint(node, position));
    hand->runAction(RepeatForever::create(
        Animate::createWithFiles({"head_click1.png", "head_click2.png"}, 0.3f, 1, true)));
}

// One removal is enough, since addClickHead clears the old hand before it adds a new one.
void HeadManager::removeClickHead() { EffectLayer::getInstance()->removeChildByName(kClickHead); }

// ---- move hands ---------------------------------------------------------------------------------

void HeadManager::addMoveHead(const Vec2& from, const Vec2& to) {
    // Earlier move hands are kept, so several calls can show several drags at once; call
    // removeMoveHead first to replace them.
    Sprite* hand = makeHand("head_move.png", {0, 1});
    addHand(hand, kMoveHead, from);
    EffectLayer* layer = EffectLayer::getInstance();
    const Vec2 start = layer->convertToNodeSpace(from);
    const Vec2 end = layer->convertToNodeSpace(to);
    hand->runAction(RepeatForever::create(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(3, end)), CallFunc::create([hand, start] {
            // The slide leaves the hand at the end point. Without this jump the next round would
            // have no distance to cover.
            hand->setPosition(start);
            // A screen dims a hand to 1 to pause the hint; it comes back with the next slide.
            if (hand->getOpacity() == 1) {
                hand->setOpacity(255);
                hand->setVisible(true);
            }
        }))));
}

void HeadManager::addMoveHead(Node* node, const Vec2& to) {
    if (node) addMoveHead(worldPosition(node), to);
}

void HeadManager::addMoveHead(Node* node, Node* target) {
    if (node && target) addMoveHead(worldPosition(node), worldPosition(target));
}

void HeadManager::addMoveHead(const std::vector<Vec2>& points) {
    // Comes before the test for an empty list, so passing no points simply clears the move hands.
    removeMoveHead();
    if (points.empty()) return;
    Sprite* hand = makeHand("head_move.png", {0, 1});
    // The hand already stands on the first point, so the first 0.3 s move of the first pass does
    // not shift it.
    addHand(hand, kMoveHead, points.front());
    EffectLayer* layer = EffectLayer::getInstance();
    std::vector<FiniteTimeAction*> moves;
    for (const Vec2& point : points) moves.push_back(MoveTo::create(0.3, layer->convertToNodeSpace(point)));
    // One pass takes count × 0.3 s; the next starts by going back to the first point.
    hand->runAction(RepeatForever::create(Sequence::create(moves)));
}

void HeadManager::removeMoveHead() { removeAllNamed(kMoveHead); }

void HeadManager::setMoveHeadVisible(bool visible) {
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName() == kMoveHead) child->setVisible(visible);
}

// ---- circle hand --------------------------------------------------------------------------------

void HeadManager::addCircleHead(Node* node) {
    if (!node) return;
    const Size size = node->getContentSize();
    const float w = size.width, h = size.height;
    // Anticlockwise from the top.
    const Vec2 offsets[] = {{0, h / 2},  {-w / 4, h / 4},  {-w / 2, 0}, {-w / 4, -h / 4},
                            {0, -h / 2}, {w / 4, -h / 4},  {w / 2, 0},  {w / 4, h / 4}};
    EffectLayer* layer = EffectLayer::getInstance();
    std::vector<Vec2> points;
    for (const Vec2& offset : offsets)
        points.push_back(layer->convertToNodeSpace(toWorld(node, node->getPosition() + offset)));

    Sprite* hand = makeHand("head_move.png", {0, 1});
    // The points are in layer coordinates, but addHand expects a world point and converts it
    // itself, so the first one is turned back.
    addHand(hand, kCircleHead, layer->convertToWorldSpace(points[0]));
    std::vector<FiniteTimeAction*> moves;
    // The index runs from 1 to 8 and wraps with the remainder: points 1 to 7, then 0. That closes
    // the loop, so the next round goes on without a jump.
    for (std::size_t i = 1; i <= points.size(); ++i) moves.push_back(MoveTo::create(0.1, points[i % points.size()]));
    hand->runAction(RepeatForever::create(Sequence::create(moves)));
}

void HeadManager::removeCircleHead() { EffectLayer::getInstance()->removeChildByName(kCircleHead); }

// ---- guide hands --------------------------------------------------------------------------------

void HeadManager::addGuideHead(Node* node, int position) {
    if (!node) return;
    Sprite* hand = makeHand("head_guide.png", {0, 0.5f});
    const Vec2 world = getGuidePoint(node, position);
    addHand(hand, kGuideHead, world);
    hand->setTag(node->getTag());
    const Vec2 point = hand->getPosition();
    // The hand lies to the right of its point and slides in from further right; near the right
    // edge of the window it would stick out, so there it comes mirrored from the left.
    Vec2 slide(50, 0);
    const float reach = slide.x + hand->getContentSize().width * hand->getScaleX();
    if (world.x + reach > Director::getInstance()->getWinSize().width) {
        hand->setScaleX(-hand->getScaleX());
        slide = Vec2(-50, 0);
    }
    hand->runAction(RepeatForever::create(Sequence::create(CallFunc::create([hand, point, slide] {
                                                                hand->setOpacity(255);
                                                                hand->setPosition(point + slide);
                                                            }),
                                                            MoveTo::create(1, point), FadeTo::create(0.8, 0))));
}

void HeadManager::addXuanZhuanGuideHead(Node* node) {
    if (!node) return;
    Sprite* arrow = Sprite::create("head_xuanzhuan.png");
    addHand(arrow, kGuideHead, worldPosition(node));
    arrow->setTag(node->getTag());
    arrow->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 180), RotateTo::create(1, 360),
                                                            CallFunc::create([arrow] { arrow->setRotation(0); }))));
}

void HeadManager::addParticleGuideHead(Node* node, float scale) {
    if (!node) return;
    ParticleSystem* ring = ParticleSystem::create("head_quan.plist");
    addHand(ring, kGuideHead, worldPosition(node));
    // Must follow addHand, which sets the plain small scale. With a small scale of 0.8 and a
    // factor of 1.5 the ring ends at 1.2.
    ring->setScale(smallScale() * scale);
    ring->setTag(node->getTag());
}

// Clears hands, arrows and rings alike, whatever their tags.
void HeadManager::removeGuideHead() { removeAllNamed(kGuideHead); }

void HeadManager::removeGuideHead(Node* node) {
    if (!node) return;
    for (Node* child : EffectLayer::getInstance()->getChildren()) {
        if (child->getName() == kGuideHead && child->getTag() == node->getTag()) {
            child->removeFromParent();
            // Leaving at once matters, because the removal has changed the list this loop is
            // walking. Nodes that share a tag cannot be told apart here, so one call removes one
            // match.
            return;
        }
    }
}

// ---- the waiting cue ----------------------------------------------------------------------------

namespace {
// Turns a tapping hand (fingertip at its anchor, the hand below and to the right of it) so that
// it lies inside the window: mirrored when it would stick out on the right, upside down (hanging
// from above) when it would stick out at the bottom, and pushed in as a last resort.
void fitInWindow(Sprite* hand) {
    Node* layer = hand->getParent();
    const Size win = Director::getInstance()->getWinSize();
    const Size size = hand->getContentSize();
    const Vec2 anchor = hand->getAnchorPoint();
    const float s = smallScale();
    Vec2 tip = layer->convertToWorldSpace(hand->getPosition());
    float left = anchor.x * size.width * s, right = (1 - anchor.x) * size.width * s;
    float below = anchor.y * size.height * s, above = (1 - anchor.y) * size.height * s;
    if (tip.x + right > win.width) {
        hand->setScaleX(-s);
        std::swap(left, right);
    }
    if (tip.y - below < 0) {
        hand->setScaleY(-s);
        std::swap(below, above);
    }
    tip.x = std::clamp(tip.x, left, std::max(left, win.width - right));
    tip.y = std::clamp(tip.y, below, std::max(below, win.height - above));
    hand->setPosition(layer->convertToNodeSpace(tip));
}

// Whether a popup of the UI layer (the rating question, the language list, an advert's waiting
// view, a purchase question) covers the screen: the screen does not wait for its touch then.
bool popupOpen() { return UiLayer::getInstance()->getChildrenCount() > 0; }

// The holder of a cue: an empty node on the effect layer that checks every frame whether the
// game still waits, and builds the hand with `show` once the pause is over. While a popup of the
// UI layer is open the hand goes and the pause starts again after it.
void startCue(std::function<bool()> waiting, std::function<void(Node* holder)> show) {
    HeadManager::getInstance()->removeWaitHead();
    Node* holder = Node::create();
    holder->setName(kWaitHead);
    EffectLayer::getInstance()->addChild(holder, kHeadZOrder);
    auto waited = std::make_shared<double>(0);
    holder->schedule(
        [holder, waiting = std::move(waiting), show = std::move(show), waited](float dt) {
            if (!waiting()) {
                // Cancels this timer; the scheduler calls a copy, so the captures outlive the call.
                holder->removeFromParent();
                return;
            }
            if (popupOpen()) {
                holder->removeAllChildren();
                *waited = 0;
                return;
            }
            const bool due = *waited < HeadManager::kWaitSeconds;
            *waited += dt;
            if (due && *waited >= HeadManager::kWaitSeconds - 1e-6) show(holder);
        },
        0, kWaitCheck);
}
}  // namespace

bool HeadManager::isTappable(const Node* node) {
    if (!node || !node->isRunning() || !::isTappable(node)) return false;
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void HeadManager::addWaitHead(Node* node, std::function<bool()> waiting) {
    if (!node) return;
    RefPtr<Node> target(node);
    if (!waiting) waiting = [target] { return isTappable(target.get()); };
    startCue([target, waiting = std::move(waiting)] { return target->isRunning() && waiting(); },
             [target](Node* holder) {
                 Sprite* hand = makeHand("head_click1.png", {0.25f, 0.7f});
                 hand->setScale(smallScale());
                 hand->setPosition(holder->convertToNodeSpace(getClickPoint(target.get(), HEAD_CENTER)));
                 holder->addChild(hand);
                 fitInWindow(hand);
                 hand->runAction(RepeatForever::create(
                     Animate::createWithFiles({"head_click1.png", "head_click2.png"}, 0.3f, 1, true)));
             });
}

void HeadManager::addWaitPath(const std::vector<Vec2>& points, double secondsPerStep, std::function<bool()> waiting) {
    if (points.empty() || !waiting) return;
    startCue(std::move(waiting), [points, secondsPerStep](Node* holder) {
        Sprite* hand = makeHand("head_move.png", {0, 1});
        hand->setScale(smallScale());
        const Vec2 start = holder->convertToNodeSpace(points.front());
        hand->setPosition(start);
        holder->addChild(hand);
        // One way only: back to the start at once, so the way the hand moves is the way to go.
        std::vector<FiniteTimeAction*> steps{CallFunc::create([hand, start] { hand->setPosition(start); })};
        for (std::size_t i = 1; i < points.size(); ++i)
            steps.push_back(MoveTo::create(secondsPerStep, holder->convertToNodeSpace(points[i])));
        steps.push_back(DelayTime::create(0.5));
        hand->runAction(RepeatForever::create(Sequence::create(steps)));
    });
}

void HeadManager::removeWaitHead() { removeAllNamed(kWaitHead); }

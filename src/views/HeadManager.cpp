#include "views/HeadManager.h"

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
#include "shell/ScreenManager.h"

using namespace engine;

namespace {
constexpr int kHeadZOrder = 100 + 1;  // just above the drag copy
constexpr const char* kClickHead = "click_head";
constexpr const char* kMoveHead = "move_head";
constexpr const char* kCircleHead = "circle_head";
constexpr const char* kGuideHead = "tishiquan_head";

float smallScale() { return ScreenManager::getScreenSmallScale(680, 1210); }

// A point of the node's parent space, in world coordinates.
Vec2 toWorld(const Node* node, const Vec2& parentPoint) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(parentPoint) : parentPoint;
}

Vec2 worldPosition(const Node* node) { return toWorld(node, node->getPosition()); }

// Adds a hand to the effect layer at a world point.
void addHand(Node* hand, const std::string& name, const Vec2& worldPoint) {
    EffectLayer* layer = EffectLayer::getInstance();
    hand->setName(name);
    hand->setScale(smallScale());
    hand->setPosition(layer->convertToNodeSpace(worldPoint));
    layer->addChild(hand, kHeadZOrder);
}

Sprite* makeHand(const char* picture, const Vec2& anchor) {
    Sprite* hand = Sprite::create(picture);
    hand->setAnchorPoint(anchor);
    return hand;
}

void removeAllNamed(const std::string& name) {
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
        default: return worldPosition(node);
    }
    const Vec2 anchor = node->getAnchorPoint();
    const Size size = node->getContentSize();
    const Vec2 offset((unit.x - anchor.x) * size.width * node->getScaleX(),
                      (unit.y - anchor.y) * size.height * node->getScaleY());
    return toWorld(node, node->getPosition() + offset);
}

Vec2 HeadManager::getGuidePoint(const Node* node, int position) {
    if (position == HEAD_NODE_POSITION) return worldPosition(node);
    // Every other value points at the centre, without the node's own scale.
    const Vec2 anchor = node->getAnchorPoint();
    const Size size = node->getContentSize();
    const Vec2 offset((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
    return toWorld(node, node->getPosition() + offset);
}

// ---- tapping hand -------------------------------------------------------------------------------

void HeadManager::addClickHead(Node* node, int position) {
    removeClickHead();
    removeMoveHead();
    removeGuideHead();
    if (!node) return;
    Sprite* hand = makeHand("head_click1.png", {0.25f, 0.7f});
    addHand(hand, kClickHead, getClickPoint(node, position));
    hand->runAction(RepeatForever::create(
        Animate::createWithFiles({"head_click1.png", "head_click2.png"}, 0.3f, 1, true)));
}

void HeadManager::removeClickHead() { EffectLayer::getInstance()->removeChildByName(kClickHead); }

// ---- move hands ---------------------------------------------------------------------------------

void HeadManager::addMoveHead(const Vec2& from, const Vec2& to) {
    Sprite* hand = makeHand("head_move.png", {0, 1});
    addHand(hand, kMoveHead, from);
    EffectLayer* layer = EffectLayer::getInstance();
    const Vec2 start = layer->convertToNodeSpace(from);
    const Vec2 end = layer->convertToNodeSpace(to);
    hand->runAction(RepeatForever::create(Sequence::create(
        EaseExponentialOut::create(MoveTo::create(3, end)), CallFunc::create([hand, start] {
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
    removeMoveHead();
    if (points.empty()) return;
    Sprite* hand = makeHand("head_move.png", {0, 1});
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
    addHand(hand, kCircleHead, layer->convertToWorldSpace(points[0]));
    std::vector<FiniteTimeAction*> moves;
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
    ring->setScale(smallScale() * scale);
    ring->setTag(node->getTag());
}

void HeadManager::removeGuideHead() { removeAllNamed(kGuideHead); }

void HeadManager::removeGuideHead(Node* node) {
    if (!node) return;
    for (Node* child : EffectLayer::getInstance()->getChildren()) {
        if (child->getName() == kGuideHead && child->getTag() == node->getTag()) {
            child->removeFromParent();
            return;
        }
    }
}

/*
 * Starts the game's particle effects, some with a sound. An effect goes either onto the shared
 * effect layer, at a point converted from window coordinates, or into a node as its child, in
 * which case it moves with that node. Systems on the layer stay where they were placed even if the
 * node that gave the position moves on. Those made by makeSystem carry their file path as name,
 * and removeHuanZhuangParticles relies on it to find the glitter again.
 */
#include "views/ParManager.h"

#include <cstdlib>

#include "engine/actions/CardinalSpline.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/particles/ParticleSystem.h"
#include "shell/EffectLayer.h"
#include "state/SoundManager.h"
#include "views/ReaderManager.h"

using namespace engine;

namespace {
Vec2 worldPositionOf(const Node* node) {
    // A node's position is given in its parent's space, so the parent does the conversion; without
    // a parent the position is taken as it is.
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The folder of the glitter files of a change of clothes.
constexpr const char* kHuanZhuangFolder = "particle/huanzhuang/";

// One of the three variants of a glitter file: prefix + 1..3 + ".plist".
std::string randomVariant(const std::string& prefix) { return prefix + std::to_string(std::rand() % 3 + 1) + ".plist"; }

// A system named after its definition file, so dumps of the scene tell the effects apart.
ParticleSystem* makeSystem(const std::string& file) {
    ParticleSystem* system = ParticleSystem::create(file);
    // More than a label: removeHuanZhuangParticles picks systems by the folder at the start of
    // this name, so renaming a glitter system would leave it on the layer.
    system->setName(file);
    return system;
}

// Unscaled: the glitter files are made for the window as it is.
ParticleSystem* addToEffectLayer(const std::string& file, const Vec2& worldPoint) {
    EffectLayer* layer = EffectLayer::getInstance();
    ParticleSystem* system = makeSystem(file);
    // The point is converted because the system becomes a child of the layer and is placed in the
    // layer's own coordinates.
    system->setPosition(layer->convertToNodeSpace(worldPoint));
    layer->addChild(system);
    return system;
}
}  // namespace

ParManager* ParManager::getInstance() {
    // Created on the first call and not deleted, so the pointer stays valid until the program
    // ends.
    static ParManager* instance = new ParManager();
    return instance;
}

// ---- any definition file ------------------------------------------------------------------------

ParticleSystem* ParManager::addParticle(const std::string& file, const Vec2& worldPoint) {
    ParticleSystem* system = addToEffectLayer(file, worldPoint);
    // This is the difference from the glitter methods, which call addToEffectLayer directly and
    // stay unscaled.
    system->setScale(designSmallScale());
    return system;
}

ParticleSystem* ParManager::addParticle(const std::string& file, Node* node) {
    return node ? addParticle(file, worldPositionOf(node)) : nullptr;
}

ParticleSystem* ParManager::addNodeParticle(const std::string& file, Node* node) {
    if (!node) return nullptr;
    ParticleSystem* system = makeSystem(file);
    // Half the content size is the node's centre in its own coordinates, whatever its scale or
    // anchor.
    const Size size = node->getContentSize();
    system->setPosition(size.width / 2, size.height / 2);
    node->addChild(system);
    return system;
}

// ---- the game's effects -------------------------------------------------------------------------

void ParManager::addChuXianParticle(Node* node) {
    // A null node skips the sound as well as the particles.
    if (!node) return;
    addParticle("particle/chuxian/xiaoxing.plist", node);
    SoundManager::getInstance()->playEffect("chuxian.mp3");
}

void ParManager::addWanChengParticle(Node* node, bool withSound) {
    if (!node) return;
    addParticle("particle/wancheng/particle_xingxing.plist", node);
    if (withSound) SoundManager::getInstance()->playEffect("wancheng.mp3");
}

ParticleSystem* ParManager::addWanChengXiaoParticle(Node* node, bool withSound) {
    if (!node) return nullptr;
    ParticleSystem* system = addParticle("particle/wancheng/xiaochenggong.plist", node);
    if (withSound) SoundManager::getInstance()->playEffect("wancheng.mp3");
    return system;
}

void ParManager::addHuanRaoParticle(Node* node) {
    if (!node) return;
    ParticleSystem* system = ParticleSystem::create("particle/huanrao/particle_huanrao.plist");
    // The fixed name replaces the file path, so the system can be looked up among the node's
    // children. Calling this twice adds a second system with the same name.
    system->setName("huanrao_par");
    system->setPosition(0, 0);
    node->addChild(system);
    const Size size = node->getContentSize();
    const float w = size.width, h = size.height;
    // One lap along the four edges takes 4 s whatever the node's size, and it ends at (0, 0),
    // where the next begins, so the loop shows no jump. The size is read once; a later resize does
    // not change the path.
    system->runAction(RepeatForever::create(Sequence::create(MoveTo::create(1, Vec2(w, 0)), MoveTo::create(1, Vec2(w, h)),
                                                             MoveTo::create(1, Vec2(0, h)), MoveTo::create(1, Vec2(0, 0)))));
}

void ParManager::addHuanZhuangParticle(Node* node) {
    if (!node) return;
    SoundManager::getInstance()->playEffect("huanzhuang_duan.mp3");
    const Vec2 at = worldPositionOf(node);
    // Five systems share one point, and the variant is drawn anew for each, so repeats are
    // possible. The sound plays once for the lot.
    for (int i = 0; i < 5; ++i) addToEffectLayer(randomVariant("particle/huanzhuang/particle_x"), at);
}

namespace {
// The sparkles' control points: a fraction of the node's width and one of the six levels
// (0 = the start height, 5 = the top). Two climb, two come down, each pair mirrored.
struct PathPoint {
    float x;
    int level;
};
constexpr float kNear = 1.0f / 7, kFar = 6.0f / 7;
constexpr PathPoint kSparklePaths[4][6] = {
    {{1, 0}, {0, 1}, {kFar, 2}, {kNear, 3}, {kFar, 4}, {kNear, 5}},
    {{0, 0}, {1, 1}, {kNear, 2}, {kFar, 3}, {kNear, 4}, {kFar, 5}},
    {{1, 5}, {0, 4}, {kFar, 3}, {kNear, 2}, {kFar, 1}, {kNear, 0}},
    {{0, 5}, {1, 4}, {kNear, 3}, {kFar, 2}, {kNear, 1}, {kFar, 0}},
};
}  // namespace

std::vector<Vec2> ParManager::getHuanZhuangPath(const Node* node, float startFactor, int index) {
    const Size size = node->getContentSize();
    // The start height d is the lowest level and e the step between levels. For a node 600 high
    // and a factor of 0.25, d is 150 and e is 90, which gives the levels 150, 240, 330, 420, 510
    // and 600.
    const float d = size.height * startFactor, e = (size.height - d) / 5;
    std::vector<Vec2> points;
    // The mask keeps the row within 0 to 3, so index 5 uses row 1. At a width of 700, row 0 starts
    // at (700, 150), crosses to (0, 240) and then swings between 600 and 100 up to the top.
    for (const PathPoint& p : kSparklePaths[index & 3]) {
        // The top level takes the exact height, free of rounding from adding up the steps.
        const float y = p.level == 5 ? size.height : d + e * p.level;
        points.push_back(node->convertToWorldSpace(Vec2(size.width * p.x, y)));
    }
    return points;
}

void ParManager::addHuanZhuangParticleBig(Node* node, float startFactor) {
    if (!node) return;
    SoundManager::getInstance()->playEffect("huanzhuang.mp3");
    EffectLayer* layer = EffectLayer::getInstance();
    const float d = node->getContentSize().height * startFactor;
    for (int i = 0; i < 4; ++i) {
        ParticleSystem* system = addToEffectLayer(randomVariant("particle/huanzhuang/particle_da"),
                                                  node->convertToWorldSpace(Vec2(0, d)));
        std::vector<Vec2> path;
        // The path comes in window coordinates, but the spline moves a child of the effect layer,
        // so each point is converted. The points are fixed here: if the node moves during the 2 s,
        // the sparkles do not follow.
        for (const Vec2& point : getHuanZhuangPath(node, startFactor, i)) path.push_back(layer->convertToNodeSpace(point));
        // A cardinal spline passes through its control points; tension 0 gives the rounded curve
        // between them.
        system->runAction(CardinalSplineTo::create(2, path, 0));
    }
}

void ParManager::removeHuanZhuangParticles() {
    // Matches are collected first, because removing a child while looping over the layer's
    // children would upset the loop. The references keep them alive until they are removed.
    std::vector<RefPtr<Node>> glitter;
    for (Node* child : EffectLayer::getInstance()->getChildren())
        if (child->getName().rfind(kHuanZhuangFolder, 0) == 0) glitter.emplace_back(child);
    for (const RefPtr<Node>& system : glitter) system->removeFromParent();
}

void ParManager::addHuanZhuangParticleShuang(Node* node, const Vec2& pointA, const Vec2& pointB) {
    if (!node) return;
    SoundManager::getInstance()->playEffect("huanzhuang_duan.mp3");
    const Size size = node->getContentSize();
    for (const Vec2& fraction : {pointA, pointB}) {
        // The fractions run from (0, 0) at the lower left to (1, 1) at the upper right, in the
        // parent's space. This takes the node's position as its centre and its content size as
        // unscaled. At (300, 400) with size 200 × 100, the fraction (0.25, 0.5) gives (250, 400).
        const Vec2 local = node->getPosition() - Vec2(size.width / 2, size.height / 2) +
                           Vec2(size.width * fraction.x, size.height * fraction.y);
        const Node* parent = node->getParent();
        addToEffectLayer(randomVariant("particle/huanzhuang/particle_x"), parent ? parent->convertToWorldSpace(local) : local);
    }
}

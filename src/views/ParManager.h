// Particle effects for every screen: the sparkle of a new button, the stars of a finished task,
// the glitter when the character puts something on, and any definition file a screen names.
//
// Systems go onto the effect layer (placed at a world point) or into a given node; none removes
// itself when it ends: those on the effect layer stay until the next screen switch clears it,
// those in a node live as long as the node. Glitter files are drawn at random, one draw per
// system: "particle/huanzhuang/particle_x" or "..._da" + (rand() % 3 + 1) + ".plist".
// Each system is named after its definition file (the circling one "huanrao_par"), so a dump of
// the scene shows which effect is which. Returned systems belong to their parent; the pointer is
// valid while it holds them.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

class ParManager {
public:
    static ParManager* getInstance();

    // ---- any definition file ------------------------------------------------------------------
    // On the effect layer at a world point, scaled by the window's small scale.
    engine::ParticleSystem* addParticle(const std::string& file, const engine::Vec2& worldPoint);
    // On the effect layer at the node's on-screen position, scaled by the window's small scale.
    engine::ParticleSystem* addParticle(const std::string& file, engine::Node* node);
    // Inside the node at its centre, so it takes the node's own scale.
    engine::ParticleSystem* addNodeParticle(const std::string& file, engine::Node* node);

    // ---- the game's effects -------------------------------------------------------------------
    // The sparkle of something new appearing, with "chuxian.mp3".
    void addChuXianParticle(engine::Node* node);
    // Stars of a finished task; "wancheng.mp3" when `withSound`.
    void addWanChengParticle(engine::Node* node, bool withSound);
    engine::ParticleSystem* addWanChengXiaoParticle(engine::Node* node, bool withSound);
    // A sparkle "huanrao_par" circling the node's box for ever, 1 s per side.
    void addHuanRaoParticle(engine::Node* node);
    // Five glitter bursts at the node's position, with "huanzhuang_duan.mp3".
    void addHuanZhuangParticle(engine::Node* node);
    // Four sparkles zigzagging over the node for 2 s, two upwards from startFactor × its height,
    // two downwards from its top, with "huanzhuang.mp3".
    void addHuanZhuangParticleBig(engine::Node* node, float startFactor);
    // Two glitter bursts at fractions (0..1, from the box's lower left) of the node's box, with
    // "huanzhuang_duan.mp3".
    void addHuanZhuangParticleShuang(engine::Node* node, const engine::Vec2& pointA, const engine::Vec2& pointB);

    // Takes the glitter of the last change of clothes (the three effects above) off the effect
    // layer at once: the list calls it when the next item is tapped, so the old sparkles, which
    // run for up to 2 s, never hang over the child's next pick.
    void removeHuanZhuangParticles();

    // The six control points (world coordinates) of sparkle `index` (0..3) of
    // addHuanZhuangParticleBig: the path tests and callers can check.
    static std::vector<engine::Vec2> getHuanZhuangPath(const engine::Node* node, float startFactor, int index);

private:
    ParManager() = default;
};

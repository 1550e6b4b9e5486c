// Particle effects from definition files (property lists): sparkles, stars, glitter bursts.
//
// A system emits up to maxParticles particles at maxParticles / lifespan per second for its
// duration (-1: until stopSystem), then lets the live ones finish. Every value of a definition is
// base + variance · uniform(-1, 1), drawn from engine::Random only, so the same seed gives the
// same effect. Two emitters: gravity (direction, speed, gravity, radial and tangential
// acceleration) and radius (particles circle the emitter while the radius moves from max to min).
// Position types: Free particles stay where they were emitted in the world, Relative ones stay
// put in the parent's space, Grouped ones move with the emitter.
//
// A missing or malformed definition logs once and gives an empty, inactive system; a missing
// texture logs once and draws soft white dots instead.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

class PlistValue;
class Texture2D;

// The settings of a definition file, one field per key (see ParticleSystem.cpp for the key names).
struct ParticleConfig {
    enum class Emitter { Gravity = 0, Radius = 1 };
    int maxParticles = 0;
    float duration = -1;  // seconds, -1 endless
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;  // degrees, 0 = +x, 90 = up
    Vec2 sourcePosition, posVar;
    float startSize = 10, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
    Color4F startColor{1, 1, 1, 1}, startColorVar, endColor{1, 1, 1, 0}, endColorVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees
    int blendSource = 770, blendDestination = 771;
    std::string textureFile;  // as given in the file
    Emitter emitter = Emitter::Gravity;
    Vec2 gravity;
    float speed = 0, speedVar = 0, radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0, rotatePerSecond = 0,
          rotatePerSecondVar = 0;  // degrees per second
};

class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };

    // ---- creation (never null) ----------------------------------------------------------------
    // Loads a definition by resource name; its texture is looked up beside the file first.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, const std::string& baseDir = "");
    bool initWithDictionary(const PlistValue& dictionary, const std::string& baseDir);
    bool initWithConfig(const ParticleConfig& config, const std::string& baseDir);
    // The most particles one system keeps alive; a definition asking for more is clamped (logged).
    static constexpr int kMaxParticles = 10000;
    // The settings of a definition dictionary. Numbers out of their range are clamped and logged
    // (tag "particle", naming `file`); a value that is not a number keeps its default.
    static ParticleConfig configFromDictionary(const PlistValue& dictionary);
    static ParticleConfig configFromDictionary(const PlistValue& dictionary, const std::string& file);

    // ---- emission -----------------------------------------------------------------------------
    // Stops emitting; live particles finish their life.
    void stopSystem();
    // Starts over: no particles, emission from the start of the duration.
    void resetSystem();
    bool isActive() const { return _active; }
    int getParticleCount() const { return int(_particles.size()); }
    // The system removes itself from its parent once emission has ended and every particle died.
    void setAutoRemoveOnFinish(bool on) { _autoRemove = on; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    const ParticleConfig& getConfig() const { return _config; }
    Texture2D* getTexture() const { return _texture.get(); }

    const char* getTypeName() const override { return "ParticleSystem"; }
    void onEnter() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) override;

private:
    struct Particle {
        Vec2 pos, startPos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        Vec2 dir;  // gravity emitter
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius emitter (radians)
    };
    void emitOne();
    Vec2 emitterReference() const;

    ParticleConfig _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    PositionType _positionType = PositionType::Free;
    float _emitRate = 0;  // particles per second
    float _emitCounter = 0;
    float _elapsed = 0;
    bool _active = false;
    bool _autoRemove = false;
};

}  // namespace engine

/*
 * Simulates and draws a pool of short-lived textured squares. initWithConfig() copies the settings
 * and derives the emission rate; each update() then emits what is due, moves every live particle
 * by its stored rates and erases the dead. emitOne() makes all the random choices at birth, so
 * later frames only add rate times dt. Positions are kept as offsets from the emitter, and
 * emitterReference(), taken at birth and again in draw(), decides how far the emitter's own motion
 * is undone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

float vary(float base, float variance) { return base + variance * Random::nextMinus1To1(); }
float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The stand-in picture for a missing texture: a 16 x 16 soft white dot.
Texture2D* softDotTexture() {
    // Built on first use and then shared by the systems that lack a texture. Alpha falls with the
    // square of the distance: 253 at the four middle pixels, 0 in the corners.
    static RefPtr<Texture2D> dot;
    if (!dot) {
        Image* image = Image::create(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
                uint8_t* p = image->getData() + (y * 16 + x) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(255.0f * clamp01(1.0f - d * d));
            }
        dot = Texture2D::createWithImage(image);
    }
    return dot.get();
}

}  // namespace

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, const std::string& baseDir) {
    auto* system = new ParticleSystem();
    system->initWithConfig(config, baseDir);
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& baseDir) {
    Node::init();
    _config = config;
    // Clamped here as well as in the file reader, because a config can also be built in code; the
    // reserve below depends on a count that is neither negative nor huge.
    _config.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
    _particles.clear();
    _particles.reserve(std::size_t(_config.maxParticles));
    // The pool fills in one average life: 100 particles living 2 seconds give 50 per second. A
    // life of 0 gives rate 0, and update() then emits nothing.
    _emitRate = config.life > 0 ? float(_config.maxParticles) / config.life : 0;
    setPosition(config.sourcePosition);
    setContentSize(Size());
    _texture = nullptr;
    if (!config.textureFile.empty()) {
        // Beside the definition first, then as a resource name.
        const std::string beside = baseDir.empty() ? config.textureFile : baseDir + "/" + config.textureFile;
        TextureCache* cache = TextureCache::getInstance();
        // The path is resolved before loading, so a texture that is not beside the definition goes
        // on to the plain name without addImage() being asked for a missing file.
        if (!resolveResourcePath(beside).empty()) _texture = cache->addImage(beside);
        if (!_texture) _texture = cache->addImage(config.textureFile);
    }
    if (!_texture) _texture = softDotTexture();
    _active = _config.maxParticles > 0;
    _elapsed = 0;
    _emitCounter = 0;
    // False means that there is nothing to emit, not that the set-up failed: the node is complete,
    // and createWithConfig() ignores the result.
    return _active;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = _config.maxParticles > 0;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// The emitter's place in the space where particles should stay put: world for Free, parent for
// Relative. Grouped needs no correction and gets zero.
Vec2 ParticleSystem::emitterReference() const {
    switch (_positionType) {
        case PositionType::Free: return convertToWorldSpace(Vec2());
        case PositionType::Relative: return getPosition();
        case PositionType::Grouped: break;
    }
    return Vec2();
}

void ParticleSystem::emitOne() {
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVar));
    // A large variance can make the life zero or negative; such a particle is not stored, though
    // update() still charges its interval, which also lets the emission loop end.
    if (p.timeToLive <= 0) return;
    p.pos = Vec2(c.posVar.x * Random::nextMinus1To1(), c.posVar.y * Random::nextMinus1To1());
    p.startPos = emitterReference();

    const Color4F start(clamp01(vary(c.startColor.r, c.startColorVar.r)), clamp01(vary(c.startColor.g, c.startColorVar.g)),
                        clamp01(vary(c.startColor.b, c.startColorVar.b)), clamp01(vary(c.startColor.a, c.startColorVar.a)));
    const Color4F end(clamp01(vary(c.endColor.r, c.endColorVar.r)), clamp01(vary(c.endColor.g, c.endColorVar.g)),
                      clamp01(vary(c.endColor.b, c.endColorVar.b)), clamp01(vary(c.endColor.a, c.endColorVar.a)));
    // Rates of change per second; a life below a millisecond would make them overflow.
    const float life = std::max(p.timeToLive, 1e-3f);
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);
    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
    // An end size of exactly -1 keeps the chosen start size, and endSizeVar is then ignored.
    // Otherwise a change from 10 to 0 over 2 seconds gives a rate of -5.
    const float endSize = c.endSize == -1 ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVar));
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = vary(c.startSpin, c.startSpinVar);
    p.deltaRotation = (vary(c.endSpin, c.endSpinVar) - p.rotation) / life;

    const float angle = vary(c.angle, c.angleVar) * kDegToRad;
    if (c.emitter == ParticleConfig::Emitter::Gravity) {
        const float speed = vary(c.speed, c.speedVar);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        p.radius = vary(c.maxRadius, c.maxRadiusVar);
        p.deltaRadius = (vary(c.minRadius, c.minRadiusVar) - p.radius) / life;
        p.angle = angle;
        // Held in radians despite the field's name, since update() adds it straight to the angle.
        p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (_active && _emitRate > 0) {
        const float interval = 1.0f / _emitRate;
        // Time does not build up while the pool is full, so freed places are not followed by a
        // burst.
        if (int(_particles.size()) < _config.maxParticles) _emitCounter += dt;
        // At 50 per second the interval is 0.02: a frame of 0.05 runs the counter through 0.03 and
        // 0.01 to -0.01, emitting three, and the debt carries into the next frame so that the
        // average rate holds.
        while (int(_particles.size()) < _config.maxParticles && _emitCounter > 0) {
            emitOne();
            _emitCounter -= interval;
        }
        _elapsed += dt;
        // Summed frame times can end just short of the duration, hence the tolerance. A duration
        // of 0 still emits during one update.
        if (_config.duration != -1 && _elapsed + 1e-4f >= _config.duration) stopSystem();
    }

    const bool gravity = _config.emitter == ParticleConfig::Emitter::Gravity;
    // Particles emitted just above take this whole step too.
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (gravity) {
            Vec2 radial;
            const float len = p.pos.length();
            // At the emitter itself there is no outward direction, so radial stays zero and
            // neither acceleration acts. Elsewhere tangential is radial turned by 90 degrees:
            // (1,0) becomes (0,1).
            if (len > 0) radial = p.pos / len;
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            p.dir += (radial * p.radialAccel + tangential + _config.gravity) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Both signs are negative, so angle 0 with radius 50 lies at (-50,0). The position is
            // rebuilt from angle and radius, which replaces the random offset given at birth.
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     _particles.end());

    // Kept last, because leaving the parent may drop the final reference to this system.
    if (_autoRemove && !_active && _particles.empty() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& toWindow, uint8_t opacity) {
    if (_particles.empty() || !_texture) return;
    const BlendMode blend = _config.blendDestination == 1 ? BlendMode::Additive : BlendMode::Normal;
    const Rect source(Vec2(), _texture->getContentSize());
    // Free and relative particles were emitted at an older emitter position: undo its motion since.
    const Vec2 reference = emitterReference();
    for (const Particle& p : _particles) {
        if (p.size <= 0) continue;
        // Relative example: born with the emitter at x = 100, now at 130, an offset of 5 becomes
        // -25, which is still 105 in the parent.
        const Vec2 at = _positionType == PositionType::Grouped ? p.pos : p.pos - (reference - p.startPos);
        const float alpha = clamp01(p.color.a) * opacity;
        // Less than half a step would round to alpha 0, so the draw call is saved.
        if (alpha < 0.5f) continue;
        const float rad = -p.rotation * kDegToRad;  // clockwise positive, like nodes
        const float cs = std::cos(rad), sn = std::sin(rad), h = p.size / 2;
        // The square is drawn from its corner but must turn about its centre, so the origin is
        // moved back by the rotated half size. Unrotated at size 10, that is 5 left and 5 down
        // from the particle.
        const AffineTransform local{cs, sn, -sn, cs, at.x - cs * h + sn * h, at.y - sn * h - cs * h};
        const Color3B tint(uint8_t(clamp01(p.color.r) * 255 + 0.5f), uint8_t(clamp01(p.color.g) * 255 + 0.5f),
                           uint8_t(clamp01(p.color.b) * 255 + 0.5f));
        canvas.drawTexture(_texture.get(), source, toWindow.concat(local), Size(p.size, p.size),
                           uint8_t(alpha + 0.5f), tint, blend);
    }
}

}  // namespace engine

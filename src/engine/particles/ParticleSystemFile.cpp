// Reading particle definitions from property lists. Kept apart from ParticleSystem.cpp so that the
// emitter itself does not depend on the property-list reader.
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
float real(const PlistValue& d, const char* key, float fallback = 0) { return float(d[key].asReal(fallback)); }
Color4F color(const PlistValue& d, const std::string& prefix, Color4F fallback) {
    return {real(d, (prefix + "Red").c_str(), fallback.r), real(d, (prefix + "Green").c_str(), fallback.g),
            real(d, (prefix + "Blue").c_str(), fallback.b), real(d, (prefix + "Alpha").c_str(), fallback.a)};
}
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

ParticleConfig ParticleSystem::configFromDictionary(const PlistValue& d) {
    ParticleConfig c;
    c.maxParticles = int(d["maxParticles"].asInteger(0));
    c.duration = real(d, "duration", -1);
    c.life = real(d, "particleLifespan", 1);
    c.lifeVar = real(d, "particleLifespanVariance");
    c.angle = real(d, "angle", 90);
    c.angleVar = real(d, "angleVariance");
    c.sourcePosition = Vec2(real(d, "sourcePositionx"), real(d, "sourcePositiony"));
    c.posVar = Vec2(real(d, "sourcePositionVariancex"), real(d, "sourcePositionVariancey"));
    c.startSize = real(d, "startParticleSize", 10);
    c.startSizeVar = real(d, "startParticleSizeVariance");
    c.endSize = real(d, "finishParticleSize", -1);
    c.endSizeVar = real(d, "finishParticleSizeVariance");
    c.startColor = color(d, "startColor", {1, 1, 1, 1});
    c.startColorVar = color(d, "startColorVariance", {});
    c.endColor = color(d, "finishColor", {1, 1, 1, 0});
    c.endColorVar = color(d, "finishColorVariance", {});
    c.startSpin = real(d, "rotationStart");
    c.startSpinVar = real(d, "rotationStartVariance");
    c.endSpin = real(d, "rotationEnd");
    c.endSpinVar = real(d, "rotationEndVariance");
    c.blendSource = int(d["blendFuncSource"].asInteger(770));
    c.blendDestination = int(d["blendFuncDestination"].asInteger(771));
    c.textureFile = d["textureFileName"].asString();
    c.emitter = d["emitterType"].asInteger(0) == 1 ? ParticleConfig::Emitter::Radius : ParticleConfig::Emitter::Gravity;
    c.gravity = Vec2(real(d, "gravityx"), real(d, "gravityy"));
    c.speed = real(d, "speed");
    c.speedVar = real(d, "speedVariance");
    c.radialAccel = real(d, "radialAcceleration");
    c.radialAccelVar = real(d, "radialAccelVariance");
    c.tangentialAccel = real(d, "tangentialAcceleration");
    c.tangentialAccelVar = real(d, "tangentialAccelVariance");
    c.maxRadius = real(d, "maxRadius");
    c.maxRadiusVar = real(d, "maxRadiusVariance");
    c.minRadius = real(d, "minRadius");
    c.minRadiusVar = real(d, "minRadiusVariance");
    c.rotatePerSecond = real(d, "rotatePerSecond");
    c.rotatePerSecondVar = real(d, "rotatePerSecondVariance");
    return c;
}

bool ParticleSystem::initWithDictionary(const PlistValue& dictionary, const std::string& baseDir) {
    return initWithConfig(configFromDictionary(dictionary), baseDir);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    const std::optional<PlistValue> definition = PropertyList::load(plistFile);  // logs a bad file itself
    if (definition && definition->type() == PlistValue::Type::Dict) {
        system->initWithDictionary(*definition, folderOf(plistFile));
    } else {
        if (definition) Log::write("particle", "definition \"" + plistFile + "\" is not a dictionary");
        system->initWithConfig(ParticleConfig(), "");
    }
    system->autorelease();
    return system;
}

}  // namespace engine

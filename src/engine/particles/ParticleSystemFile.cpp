// Reading particle definitions from property lists. Kept apart from ParticleSystem.cpp so that the
// emitter itself does not depend on the property-list reader.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Every number of a definition is read into a range wide enough for any effect: a damaged file
// asking for 1e300 or a lifespan of 1e-40 would otherwise overflow the float maths of every frame.
constexpr double kMaxValue = 1e6;
// A lifespan has its own tighter limit, as the emission rate and the change rates are divided by
// it.
constexpr double kMaxLifespan = 3600;  // seconds

// The keys of one definition, read with their ranges; bad values are logged with the file's name.
struct DefinitionReader {
    // Both members are references, so a reader must not outlive the dictionary and the name it was
    // built from.
    const PlistValue& d;
    const std::string& file;

    // Looks up one key and returns a value within low..high, or the fallback. A missing key is
    // normal and stays quiet; a wrong type or an out-of-range number is logged. If d is not a
    // dictionary, each lookup gives Null and so the fallback.
    double number(const char* key, double fallback, double low, double high) const {
        const PlistValue& value = d[key];
        if (value.isNull()) return fallback;
        // NaN serves as the marker for "did not convert", because an ordinary fallback such as 0
        // could not be told from a real 0 in the file.
        const double v = value.asReal(std::nan(""));
        if (std::isnan(v)) {
            Log::write("particle", file + ": \"" + key + "\" expected a number, found \"" + value.asString() + "\"; " +
                                       std::to_string(fallback) + " used");
            return fallback;
        }
        if (v >= low && v <= high) return v;
        // Infinities also arrive here and end at the nearer limit. A speed of 1e300, for example,
        // becomes 1000000.
        const double clamped = std::clamp(v, low, high);
        Log::write("particle", file + ": \"" + key + "\" is " + value.asString() + ", out of " + std::to_string(low) +
                                   ".." + std::to_string(high) + "; clamped to " + std::to_string(clamped));
        return clamped;
    }
    // The range is applied while the value is still a double; converting one beyond the float
    // range would be undefined.
    float real(const char* key, float fallback = 0) const { return float(number(key, fallback, -kMaxValue, kMaxValue)); }
    // Builds four keys from the prefix, so "startColor" reads "startColorRed" and
    // "startColorVariance" reads "startColorVarianceRed". Each channel falls back on its own.
    Color4F color(const std::string& prefix, Color4F fallback) const {
        return {real((prefix + "Red").c_str(), fallback.r), real((prefix + "Green").c_str(), fallback.g),
                real((prefix + "Blue").c_str(), fallback.b), real((prefix + "Alpha").c_str(), fallback.a)};
    }
};

// "effects/star.plist" gives "effects". A name without a slash gives an empty folder, and
// initWithConfig() then tries the texture name alone.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
}  // namespace

// For callers without a file name; the fixed text takes its place in the log lines.
ParticleConfig ParticleSystem::configFromDictionary(const PlistValue& dictionary) {
    return configFromDictionary(dictionary, "particle definition");
}

ParticleConfig ParticleSystem::configFromDictionary(const PlistValue& dictionary, const std::string& file) {
    const DefinitionReader d{dictionary, file};
    ParticleConfig c;
    // The conversion to int drops any fraction, so 99.9 gives 99, while 20000 is first clamped to
    // 10000.
    c.maxParticles = int(d.number("maxParticles", 0, 0, kMaxParticles));
    c.duration = d.real("duration", -1);
    c.life = float(d.number("particleLifespan", 1, 0, kMaxLifespan));
    c.lifeVar = float(d.number("particleLifespanVariance", 0, -kMaxLifespan, kMaxLifespan));
    c.angle = d.real("angle", 90);
    c.angleVar = d.real("angleVariance");
    c.sourcePosition = Vec2(d.real("sourcePositionx"), d.real("sourcePositiony"));
    c.posVar = Vec2(d.real("sourcePositionVariancex"), d.real("sourcePositionVariancey"));
    c.startSize = d.real("startParticleSize", 10);
    c.startSizeVar = d.real("startParticleSizeVariance");
    // The default of -1 is the marker emitOne() tests for "same as start". Other negative values
    // pass through here and are raised to 0 when a particle is born.
    c.endSize = d.real("finishParticleSize", -1);
    c.endSizeVar = d.real("finishParticleSizeVariance");
    c.startColor = d.color("startColor", {1, 1, 1, 1});
    c.startColorVar = d.color("startColorVariance", {});
    c.endColor = d.color("finishColor", {1, 1, 1, 0});
    c.endColorVar = d.color("finishColorVariance", {});
    c.startSpin = d.real("rotationStart");
    c.startSpinVar = d.real("rotationStartVariance");
    c.endSpin = d.real("rotationEnd");
    c.endSpinVar = d.real("rotationEndVariance");
    c.blendSource = int(d.number("blendFuncSource", 770, 0, 0xFFFF));
    c.blendDestination = int(d.number("blendFuncDestination", 771, 0, 0xFFFF));
    c.textureFile = dictionary["textureFileName"].asString();
    // The name is checked as written, before initWithConfig() joins it to the definition's folder.
    // Clearing it makes that method skip the lookup and take the soft dot.
    if (!c.textureFile.empty() && !FileUtils::isResourceName(c.textureFile)) {
        Log::write("particle", file + ": \"textureFileName\" \"" + c.textureFile +
                                   "\" is not a name inside the resource folder; soft dots used");
        c.textureFile.clear();
    }
    // Clamping comes before the comparison, so a type of 5 becomes 1 and selects Radius, while 0.5
    // stays in range, is not 1 and selects Gravity.
    c.emitter = d.number("emitterType", 0, 0, 1) == 1 ? ParticleConfig::Emitter::Radius : ParticleConfig::Emitter::Gravity;
    c.gravity = Vec2(d.real("gravityx"), d.real("gravityy"));
    c.speed = d.real("speed");
    c.speedVar = d.real("speedVariance");
    c.radialAccel = d.real("radialAcceleration");
    c.radialAccelVar = d.real("radialAccelVariance");
    c.tangentialAccel = d.real("tangentialAcceleration");
    c.tangentialAccelVar = d.real("tangentialAccelVariance");
    c.maxRadius = d.real("maxRadius");
    c.maxRadiusVar = d.real("maxRadiusVariance");
    c.minRadius = d.real("minRadius");
    c.minRadiusVar = d.real("minRadiusVariance");
    c.rotatePerSecond = d.real("rotatePerSecond");
    c.rotatePerSecondVar = d.real("rotatePerSecondVariance");
    return c;
}

bool ParticleSystem::initWithDictionary(const PlistValue& dictionary, const std::string& baseDir) {
    return initWithConfig(configFromDictionary(dictionary), baseDir);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    const std::optional<PlistValue> definition = PropertyList::load(plistFile);  // logs a bad file itself
    // A well-formed list may still have an array or a string at its root, so the type is checked
    // as well as the load. The file name is passed on for the log lines, and its folder for
    // finding the texture.
    if (definition && definition->type() == PlistValue::Type::Dict) {
        system->initWithConfig(configFromDictionary(*definition, plistFile), folderOf(plistFile));
    } else {
        if (definition) Log::write("particle", "definition \"" + plistFile + "\" is not a dictionary");
        // A default config has maxParticles 0, so the caller gets an initialised node that emits
        // nothing instead of a null pointer.
        system->initWithConfig(ParticleConfig(), "");
    }
    system->autorelease();
    return system;
}

}  // namespace engine

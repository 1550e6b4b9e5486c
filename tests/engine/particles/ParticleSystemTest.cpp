// Particle emission, duration, determinism, auto-removal; the motion streak's points.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/PropertyList.h"
#include "engine/director/Director.h"
#include "engine/particles/MotionStreak.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/PixmanCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// These tests run particle systems and a motion streak on the director's frame clock and check
// counts, pixels and log lines. The fixture resets the shared director and starts an empty scene;
// a test adds its node, advances whole frames at 60 per second and then looks at the result.
// burst() supplies a short, known emission for the tests that need one. Random numbers and the log
// sink are shared too, so tests that depend on them seed or replace them first.
class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->resetForTests(); }
    static ParticleConfig burst() {
        ParticleConfig c;
        // With a life of 1 s, 20 particles at most means 20 born per second, so the 0.5 s duration
        // yields about 10.
        c.maxParticles = 20;
        c.duration = 0.5f;
        c.life = 1.0f;
        // Lives run from 0.8 to 1.2 s, which fixes when the last particle can die: 0.5 + 1.2 = 1.7
        // s after the start.
        c.lifeVar = 0.2f;
        c.speed = 100;
        c.speedVar = 50;
        c.angleVar = 180;
        c.gravity = Vec2(0, -200);
        c.startSize = 8;
        c.startColor = Color4F(1, 0.8f, 0.2f, 1);
        c.blendDestination = 1;
        c.textureFile = "particle/missing_star.png";
        return c;
    }
    Scene* scene = nullptr;
};
using ParticleSystemEmission = ParticleFixture;

TEST_F(ParticleSystemEmission, EmitsAtTheRateUntilTheDurationThenLiveParticlesFinish) {
    auto* system = ParticleSystem::createWithConfig(burst());
    ASSERT_NE(system->getTexture(), nullptr);  // the soft dot stands in for the missing picture
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    Director::getInstance()->advanceFrames(15);  // 0.25 s at 20 per second
    // 20 per second for 0.25 s makes 5; the tolerance of 1 allows for a birth that falls on either
    // side of a frame.
    EXPECT_NEAR(system->getParticleCount(), 5, 1);
    EXPECT_TRUE(system->isActive());
    Director::getInstance()->advanceFrames(15);  // 0.5 s: emission ends
    EXPECT_FALSE(system->isActive());
    const int alive = system->getParticleCount();
    EXPECT_NEAR(alive, 10, 1);
    Director::getInstance()->advanceFrames(30);
    // At 1 s the earliest particles may have died, but those born near 0.5 s live until at least
    // 1.3 s. Nothing new is born, so the count cannot rise.
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_LE(system->getParticleCount(), alive);
    EXPECT_EQ(system->getParent(), scene);
    Director::getInstance()->advanceFrames(60);  // everyone has died: the system removed itself
    // Frame 120 is 2 s, past the latest possible death at 1.7 s. The scene is asked rather than
    // the system, which has left it by now.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemEmission, SameSeedGivesTheSamePicture) {
    std::vector<uint32_t> frames[2];
    for (auto& frame : frames) {
        // Both runs start from a reset director and a new scene, so nothing but the seed decides
        // the picture.
        Director::getInstance()->resetForTests();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // Seeded before the system is created and run, so both passes draw the same sequence of
        // random numbers.
        Random::seed(42);
        auto* system = ParticleSystem::createWithConfig(burst());
        system->setPosition(60, 60);
        scene->addChild(system);
        Director::getInstance()->advanceFrames(20);
        PixmanCanvas canvas(120, 120);
        Director::getInstance()->drawScene(canvas);
        frame = canvas.copyPixels();
    }
    EXPECT_EQ(frames[0], frames[1]);
    // Two blank pictures would also be equal, so at least one pixel must be non-zero.
    EXPECT_NE(std::count(frames[0].begin(), frames[0].end(), 0u), long(frames[0].size()));
}

TEST_F(ParticleSystemEmission, EmptyDefinitionGivesAnInactiveSystem) {
    auto* system = ParticleSystem::createWithConfig(ParticleConfig());
    scene->addChild(system);
    Director::getInstance()->advanceFrames(10);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
}

// A damaged definition: every absurd number is clamped or refused where it is read, and the
// system runs and draws without overflowing (the sanitizers check the float maths).
TEST_F(ParticleSystemEmission, AbsurdDefinitionValuesAreClampedWithALogLine) {
    std::vector<std::string> logged;
    // The sink refers to a local vector, so the previous one is put back as soon as the definition
    // has been read.
    auto previous = Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
    const std::optional<PlistValue> definition = PropertyList::parse(R"(<plist><dict>
        <key>maxParticles</key><integer>2147483648</integer>
        <key>particleLifespan</key><real>1e-40</real>
        <key>particleLifespanVariance</key><real>1e300</real>
        <key>duration</key><string>soon</string>
        <key>speed</key><real>1e300</real>
        <key>startParticleSize</key><real>-1e300</real>
        <key>finishParticleSize</key><real>1e30</real>
        <key>sourcePositionx</key><string>inf</string>
        <key>emitterType</key><integer>-9223372036854775808</integer>
        <key>blendFuncDestination</key><integer>9223372036854775807</integer>
    </dict></plist>)");
    ASSERT_TRUE(definition);
    const ParticleConfig c = ParticleSystem::configFromDictionary(*definition, "particle/broken.plist");
    Log::setSink(previous);
    // 2147483648 is one more than a 32-bit int holds, so it has to be limited before it is
    // narrowed.
    EXPECT_EQ(c.maxParticles, ParticleSystem::kMaxParticles);
    EXPECT_EQ(c.duration, -1) << "not a number: the default";
    // 1e300 is far beyond the largest float, about 3.4e38. It has to be clamped as a double, or
    // the conversion would overflow.
    EXPECT_FLOAT_EQ(c.lifeVar, 3600);
    EXPECT_FLOAT_EQ(c.speed, 1e6f);
    EXPECT_FLOAT_EQ(c.sourcePosition.x, 0) << "\"inf\" is no number";
    EXPECT_EQ(c.emitter, ParticleConfig::Emitter::Gravity);
    // Searches all lines for a fragment, so the order in which keys are read does not matter.
    auto saw = [&](const std::string& text) {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(saw("particle: particle/broken.plist: \"maxParticles\" is 2147483648, out of 0"));
    EXPECT_TRUE(saw("\"duration\" expected a number, found \"soon\""));

    auto* system = ParticleSystem::createWithConfig(c);
    system->setPosition(60, 60);
    scene->addChild(system);
    // Drawing after each single frame takes the extreme sizes and lives through both the update
    // and the drawing code.
    for (int frame = 0; frame < 30; ++frame) {
        Director::getInstance()->advanceFrames(1);
        PixmanCanvas canvas(120, 120);
        Director::getInstance()->drawScene(canvas);
    }
    EXPECT_LE(system->getParticleCount(), ParticleSystem::kMaxParticles);
    // A definition file cut short, or one that is no dictionary: an empty, inactive system.
    const std::string dir = testing::TempDir();
    for (const auto& [name, text] : {std::pair{"cut.plist", "<plist><dict><key>maxParticles</key><integer>5"},
                                     std::pair{"list.plist", "<plist><array/></plist>"}}) {
        std::ofstream(dir + "/" + name) << text;
        // Cleared for each file, so the count below covers this file alone.
        logged.clear();
        previous = Log::setSink([&](const std::string& tag, const std::string& m) { logged.push_back(tag + ": " + m); });
        ParticleSystem* broken = ParticleSystem::create(dir + "/" + name);
        Log::setSink(previous);
        EXPECT_FALSE(broken->isActive()) << name;
        EXPECT_EQ(logged.size(), 1u) << name;
        std::remove((dir + "/" + name).c_str());
    }

    // Set in code, a count is clamped all the same.
    ParticleConfig huge = burst();
    huge.maxParticles = 2147483647;
    // This path skips configFromDictionary, so the limit must also hold where the system is
    // created.
    EXPECT_EQ(ParticleSystem::createWithConfig(huge)->getConfig().maxParticles, ParticleSystem::kMaxParticles);
}

using MotionStreakPoints = ParticleFixture;

TEST_F(MotionStreakPoints, PointsFollowThePositionAndFadeOutOverTheFadeTime) {
    auto* streak = MotionStreak::create(0.5f, 5, 10, Color3B::white(), "");
    scene->addChild(streak);
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(float(i * 3), 0);  // 3 units a frame: every other frame is too close
        Director::getInstance()->advanceFrames(1);
    }
    // With a minimum distance of 5, x = 0, 6, 12, 18 and 24 become points. Ten frames are about
    // 0.17 s, so none has faded yet.
    EXPECT_EQ(streak->getPointCount(), 5u);
    PixmanCanvas canvas(40, 20);
    streak->setPosition(20, 10);
    Director::getInstance()->advanceFrames(1);
    Director::getInstance()->drawScene(canvas);
    // The trail runs along y = 0, 10 units wide: the pixel at (10, 2) (row 17 from the top) is on it.
    EXPECT_GT(canvas.getPixels()[17 * 40 + 10] >> 24, 0u);
    // 31 frames are about 0.52 s, just over the 0.5 s fade time.
    Director::getInstance()->advanceFrames(31);              // past the fade time without moving
    EXPECT_EQ(streak->getPointCount(), 1u);
}

}  // namespace

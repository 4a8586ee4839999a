// Particle systems as state that follows time: emission, lifetimes, play,
// stop, pause and simulate by hand, and the live particles a UI graphic reads.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTypes.h"
#include "tests/support/TempAssets.h"

using namespace platform;

namespace {
struct SparkScene {
    testsupport::TempAssets assets;
    std::unique_ptr<Engine> engine;
    ParticleSystem* sparks = nullptr;
    SparkScene(bool loop = false, bool playOnAwake = true) {
        assets.Scene("Fx", std::string(R"({ "objects": [
          { "id": 1, "name": "Sparks", "components": [
              { "type": "ParticleSystem", "fields": {
                  "main": { "duration": 1, "loop": )") +
                               (loop ? "true" : "false") + R"(, "startLifetime": 0.5,
                            "startSpeed": 2, "startSize": 3, "maxParticles": 20000, "playOnAwake": )" +
                               (playOnAwake ? "true" : "false") + R"( },
                  "emission": { "rateOverTime": 10, "bursts": [ { "time": 0, "count": 5 } ] },
                  "textureSheetAnimation": { "enabled": true, "numTilesX": 4, "numTilesY": 2 } } },
              { "type": "ParticleSystemRenderer" } ] } ] })");
        engine = std::make_unique<Engine>(EngineOptions{assets.root()});
        Time::set_maxDeltaTime(10);
        RegisterRenderTypes(engine->registry());
        EXPECT_TRUE(engine->LoadScene("Fx"));
        sparks = engine->Find("Sparks")->GetComponent<ParticleSystem>();
    }
};
}  // namespace

TEST(ParticleSystemTest, EmitsAtItsRateLivesItsLifetimeAndStopsAfterItsDuration) {
    SparkScene s;
    ASSERT_NE(s.sparks, nullptr);
    EXPECT_TRUE(s.sparks->isPlaying());  // plays on awake
    EXPECT_EQ(s.sparks->main.maxParticles, 20000);
    s.engine->RunFrame(0.25f);  // the burst of 5 plus 2.5 from the rate
    EXPECT_EQ(s.sparks->particleCount(), 7);
    std::vector<Particle> buffer(100);
    int n = s.sparks->GetParticles(buffer.data(), 100);
    ASSERT_EQ(n, 7);
    EXPECT_FLOAT_EQ(buffer[0].GetCurrentSize(*s.sparks), 3);
    EXPECT_NEAR(buffer[0].remainingLifetime, 0.25f, 1e-5);
    s.engine->RunFrame(0.25f);  // the first ones die
    EXPECT_EQ(s.sparks->particleCount(), 3);
    s.engine->RunFrame(0.25f);
    s.engine->RunFrame(0.25f);  // the duration ends: emission stops
    EXPECT_FALSE(s.sparks->isEmitting());
    EXPECT_GT(s.sparks->particleCount(), 0);
    EXPECT_TRUE(s.sparks->isPlaying());  // while particles live
    s.engine->RunFrame(0.5f);
    EXPECT_EQ(s.sparks->particleCount(), 0);
    EXPECT_FALSE(s.sparks->isPlaying());
    EXPECT_TRUE(s.sparks->isStopped());
}

TEST(ParticleSystemTest, StopPauseAndPlayAgain) {
    SparkScene s(true);
    s.engine->RunFrame(0.2f);
    s.sparks->Pause();
    int held = s.sparks->particleCount();
    s.engine->RunFrames(30);
    EXPECT_TRUE(s.sparks->isPaused());
    EXPECT_EQ(s.sparks->particleCount(), held);
    s.sparks->Play();
    s.sparks->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(s.sparks->isEmitting());
    EXPECT_TRUE(s.sparks->isPlaying());
    s.engine->RunFrame(1);
    EXPECT_TRUE(s.sparks->isStopped());
    s.sparks->Play();
    s.engine->RunFrame(0.1f);
    EXPECT_EQ(s.sparks->particleCount(), 6);  // a new cycle: the burst again and one from the rate
    s.sparks->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(s.sparks->particleCount(), 0);
    EXPECT_TRUE(s.sparks->isStopped());
}

TEST(ParticleSystemTest, SimulateAdvancesByHandAndLeavesTheSystemPaused) {
    SparkScene s(true, false);
    EXPECT_TRUE(s.sparks->isStopped());
    s.sparks->Simulate(0.25f, false, true, false);
    EXPECT_TRUE(s.sparks->isPaused());
    EXPECT_EQ(s.sparks->particleCount(), 7);
    s.engine->RunFrame(0.25f);  // paused: the frame does not move it
    EXPECT_EQ(s.sparks->particleCount(), 7);
    s.sparks->Simulate(0.25f, false, false, false);
    EXPECT_EQ(s.sparks->particleCount(), 3);       // the first seven died; three new from the rate
    s.sparks->Simulate(0.3f, false, false, true);  // in fixed steps: the three die, about three are born
    EXPECT_GE(s.sparks->particleCount(), 2);
    EXPECT_LE(s.sparks->particleCount(), 3);
    EXPECT_EQ(s.sparks->textureSheetAnimation.numTilesX, 4);
}

/*
 * Checks how a particle effect starts, pauses, ends and passes those calls on to child effects.
 * The fixture builds effects that last half a second and wait for Play(). The tests then step the
 * runtime in frames of 1/64 s and compare state and time exactly.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::RuntimeTest {
  protected:
    ParticleSystem& MakeEffect(const char* name, Entity* parent = nullptr, bool loop = false) {
        Entity& e = Entity::Create(name, parent);
        // The entity is inactive while the component is added, so playOnAwake is cleared before
        // activation; otherwise the effect would already be playing on return.
        e.SetActive(false);
        auto& effect = e.AddComponent<ParticleSystem>();
        effect.duration = 0.5f;
        effect.loop = loop;
        effect.playOnAwake = false;
        e.SetActive(true);
        return effect;
    }
};

TEST_F(ParticleSystemTest, StopsAtTheEndOfItsDurationUnlessItLoops) {
    ParticleSystem& once = MakeEffect("Sparks");
    ParticleSystem& looping = MakeEffect("Smoke", nullptr, true);
    EXPECT_TRUE(once.isStopped());
    once.Play();
    looping.Play();
    // 0.5 s is 32 frames of 1/64 s, so frame 31 still plays and the Tick() below ends the run.
    Frames(31);
    EXPECT_TRUE(once.isPlaying());
    Tick();
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(once.isStopped());
    EXPECT_TRUE(looping.isPlaying());
    Frames(8);
    EXPECT_EQ(looping.time, 8.0f / 64);
    EXPECT_EQ(once.time, 0.0f);
}

TEST_F(ParticleSystemTest, PlayStopAndPauseReachTheChildrenUnlessToldNot) {
    ParticleSystem& root = MakeEffect("Burst");
    ParticleSystem& child = MakeEffect("Trail", &root.entity());
    root.Play(false);
    EXPECT_TRUE(root.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    root.Play();
    EXPECT_TRUE(child.isPlaying());
    Frames(8);
    root.Pause();
    EXPECT_TRUE(root.isPaused() && child.isPaused());
    Frames(8);
    // The 8 paused frames add nothing to time, and the next Play() resumes from 8/64.
    EXPECT_EQ(child.time, 8.0f / 64);
    root.Play();
    Frames(8);
    EXPECT_EQ(child.time, 16.0f / 64);
    root.Stop();
    EXPECT_TRUE(root.isStopped() && child.isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsItAndDeactivationStopsIt) {
    Entity& e = Entity::Create("Glow");
    auto& effect = e.AddComponent<ParticleSystem>();
    EXPECT_TRUE(effect.isPlaying());
    e.SetActive(false);
    EXPECT_TRUE(effect.isStopped());
    // Play() on an inactive entity leaves the effect stopped.
    effect.Play();
    EXPECT_TRUE(effect.isStopped());
}

}  // namespace
}  // namespace engine

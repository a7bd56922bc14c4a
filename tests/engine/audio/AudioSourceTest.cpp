/*
 * Drives audio sources frame by frame and checks both their own state and what reaches a recording
 * output, which logs play, pause, stop and one-shot events by clip name. A frame lasts 1/64
 * second, so the 0.5 second Click takes 32 frames and the 0.25 second Ding takes 16. Those times
 * are exact binary fractions, which is why they are compared for equality. Sources come from a
 * fixture helper that sets their fields before they wake.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/testing.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class AudioSourceTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The pointers set here are only borrowed; the fixture never deletes them.
        output = &RecordingAudioOutput::Install();
        click = &Assets::Create<AudioClip>("Click", 0.5f);
        ding = &Assets::Create<AudioClip>("Ding", 0.25f);
    }

    // With playOnAwake set, the source is already playing when this returns. A null clip is
    // allowed and suits tests that use one-shots only.
    AudioSource& MakeSource(AudioClip* clip, bool playOnAwake = false) {
        // Inactive while its fields are set, so that it wakes with them.
        Entity& e = Entity::Create("Speaker");
        e.SetActive(false);
        auto& source = e.AddComponent<AudioSource>();
        source.clip = clip;
        source.playOnAwake = playOnAwake;
        e.SetActive(true);
        return source;
    }

    RecordingAudioOutput* output = nullptr;
    AudioClip* click = nullptr;
    AudioClip* ding = nullptr;
};

TEST_F(AudioSourceTest, PlaysThenStopsExactlyAtTheEndOfItsClip) {
    AudioSource& source = MakeSource(click);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(output->IsPlaying("Click"));
    // The output follows a volume change while the clip is sounding. A clip that is not playing
    // has no volume at all, rather than a volume of zero.
    source.volume = 0.25f;
    EXPECT_EQ(output->VolumeOf("Click"), 0.25f);
    EXPECT_EQ(output->VolumeOf("Ding"), std::nullopt);
    // One frame short of the end: 31/64 is still below 0.5. The next tick reaches 32/64, which
    // stops the source and rewinds it.
    Frames(31);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time, 31.0f / 64);
    Tick();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time, 0.0f);
    EXPECT_FALSE(output->IsPlaying("Click"));
    EXPECT_EQ(output->Summary(), (Strings{"play:Click", "stop:Click"}));
}

TEST_F(AudioSourceTest, PitchAndLoopDecideWhereTheTimeIs) {
    struct Case {
        bool loop;
        float pitch;
        int frames;
        bool playing;
        float time;
    };
    // Expected time is frames * pitch / 64, reduced by whole clip lengths when looping: 40 frames
    // at pitch 1 give 40/64 - 32/64 = 8/64. Without looping, reaching 0.5 ends playback and the
    // time reads 0, while 63 frames at half speed give only 31.5/64.
    const Case cases[] = {
        {true, 1, 40, true, 8.0f / 64},    // wrapped once past 0.5
        {true, 2, 20, true, 8.0f / 64},    // twice as fast: 40/64 of clip time
        {true, 1, 96, true, 0},            // exactly three loops
        {false, 2, 15, true, 30.0f / 64},  // not yet at the end
        {false, 2, 16, false, 0},          // reaches 0.5 in 16 frames
        {false, 0.5f, 63, true, 31.5f / 64},
    };
    for (const Case& c : cases) {
        AudioSource& source = MakeSource(click);
        source.loop = c.loop;
        source.pitch = c.pitch;
        source.Play();
        Frames(c.frames);
        EXPECT_EQ(source.isPlaying(), c.playing)
            << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames;
        EXPECT_EQ(source.time, c.time) << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames;
        // Removed at once, so that a source that loops does not play on into the next case.
        DestroyImmediate(&source.entity());
    }
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndPauseHoldsTheTime) {
    AudioSource& source = MakeSource(click);
    source.Play();
    Frames(8);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // These eight frames must not count: the time stays at 8/64 and goes on from there after
    // UnPause.
    Frames(8);
    EXPECT_EQ(source.time, 8.0f / 64);
    source.UnPause();
    Frames(8);
    EXPECT_EQ(source.time, 16.0f / 64);
    // Play on a source that is already playing starts over instead of being ignored.
    source.Play();
    EXPECT_EQ(source.time, 0.0f);
    ASSERT_EQ(output->events().size(), 4u);
    // Resuming is recorded as a play event too, told apart only by its time of 8/64. The restart
    // adds another play with no stop before it.
    EXPECT_EQ(output->Summary(), (Strings{"play:Click", "pause:Click", "play:Click", "play:Click"}));
    EXPECT_EQ(output->events()[2].time, 8.0 / 64);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnableAndDeactivationOrDisablingStops) {
    AudioSource& source = MakeSource(click, true);
    EXPECT_TRUE(source.isPlaying());
    source.entity().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // The clip starts again here because playOnAwake acts on each enabling, not just the first.
    source.entity().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    // Frames that pass while the source is disabled leave its time at zero.
    Frames(4);
    EXPECT_EQ(source.time, 0.0f);
    EXPECT_EQ(output->Summary(), (Strings{"play:Click", "stop:Click", "play:Click", "stop:Click"}));
}

TEST_F(AudioSourceTest, ADisabledSourceWarnsAndPlaysNothing) {
    AudioSource& source = MakeSource(click);
    source.entity().SetActive(false);
    source.Play();
    // One-shots are refused like Play, with a warning for each call and no event in the output.
    source.PlayOneShot(ding);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(output->events().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Strings{"Can not play a disabled audio source", "Can not play a disabled audio source"}));
}

TEST_F(AudioSourceTest, OneShotsAreRecordedAndSoundForTheirClipsLength) {
    AudioSource& source = MakeSource(nullptr);
    source.PlayOneShot(ding, 0.5f);
    ASSERT_EQ(output->events().size(), 1u);
    EXPECT_EQ(output->events()[0].kind, "oneshot");
    EXPECT_EQ(output->events()[0].clip, "Ding");
    EXPECT_EQ(output->events()[0].volumeScale, 0.5f);
    // The source has no clip of its own, so a sounding one-shot is enough to make it count as
    // playing.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(output->IsPlaying("Ding"));
    // Ding lasts 16 frames: after 15 it still sounds, and the next tick ends it.
    Frames(15);
    EXPECT_TRUE(output->IsPlaying("Ding"));
    Tick();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(output->IsPlaying("Ding"));
    // A one-shot does not take the source's clip, and Stop silences one-shots.
    source.clip = click;
    source.Play();
    source.PlayOneShot(ding);
    source.Stop();
    EXPECT_FALSE(output->IsPlaying("Ding"));
    EXPECT_FALSE(output->IsPlaying("Click"));
    // The one-shots leave no stop event, neither when they run out nor when Stop silences them;
    // only the source's own clip does.
    EXPECT_EQ(output->Summary(), (Strings{"oneshot:Ding", "play:Click", "oneshot:Ding", "stop:Click"}));
}

TEST_F(AudioSourceTest, TheSystemForgetsDisabledAndDestroyedSources) {
    AudioSource& a = MakeSource(click);
    AudioSource& b = MakeSource(click);
    auto& system = runtime().System<AudioSystem>();
    EXPECT_EQ(system.Sources(), (std::vector<AudioSource*>{&a, &b}));
    a.SetEnabled(false);
    // Destroy is deferred, so b leaves the list with the Tick, while a was already disabled by
    // hand.
    Destroy(b.entity());
    Tick();
    EXPECT_TRUE(system.Sources().empty());
}

}  // namespace
}  // namespace engine

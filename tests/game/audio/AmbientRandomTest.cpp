/*
 * Checks the timing, the random draws and the shutdown of AmbientRandom by running it in a small
 * scene and reading what a recording audio output noted. The recorder is installed in SetUp, the
 * scene is then loaded, and the tests tick frames or advance time before they look at the play and
 * stop events. Timing is counted in frames of 1/64 s, so a gap of 1 s is 64 frames and a clip of
 * 0.5 s is 32.
 */
#include "game/audio/AmbientRandom.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix::Lumora::Audio {
namespace {

using engine::LogLevel;
using testing::AudioRig;
using testing::BuildAudioRig;
using testing::MakeClip;

class AmbientRandomTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
    }

    // Builds the rig and an AmbientRandom; its Start runs in the frame that builds the scene.
    AmbientRandom& Build(std::vector<engine::AudioClip*> clips, int minGap, int maxGap) {
        // Filled inside the recipe, which has run by the time LoadScene returns, so the
        // dereference at the end is valid.
        AmbientRandom* made = nullptr;
        LoadScene("Ambience", [&] {
            rig = BuildAudioRig(1);
            made = &engine::Entity::Create("Ambient Random Player").AddComponent<AmbientRandom>();
            made->_clips = std::move(clips);
            made->_minPlayTime = minGap;
            made->_maxPlayTime = maxGap;
        });
        return *made;
    }

    // Ticks until the random source starts a clip; returns the number of frames ticked.
    int FramesUntilNextPlay(int limit) {
        // Only events recorded after this point count; a sound that started earlier is not found
        // again.
        const int before = static_cast<int>(audio->events().size());
        for (int frame = 1; frame <= limit; ++frame) {
            Tick();
            for (std::size_t i = static_cast<std::size_t>(before); i < audio->events().size(); ++i) {
                if (audio->events()[i].kind == "play") {
                    return frame;
                }
            }
        }
        // No play within the limit: -1 matches no expected frame count, so the calling check fails
        // instead of ticking on.
        return -1;
    }

    AudioRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(AmbientRandomTest, TheSilenceBetweenSoundsIsTheDrawnGapCountedFromTheEndOfTheLastSound) {
    auto& wind = MakeClip("Wind", 0.5f);
    AmbientRandom& ambient = Build({&wind}, 1, 1);
    // Start counted the first 1/64 s; 63 more frames make the first second.
    EXPECT_EQ(FramesUntilNextPlay(200), 63);
    EXPECT_EQ(audio->events().back().source, "Ambient Random");
    EXPECT_EQ(ambient._timer, 0.0f);
    // Each time: 31 more frames of sound (32 in all), then 64 frames of silence.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(FramesUntilNextPlay(200), 31 + 64) << round;
    }
    EXPECT_EQ(audio->Count("play", "Wind"), 4);
    // Three stops against four plays, because the last round ends in the very frame that starts
    // the fourth sound.
    EXPECT_EQ(audio->Count("stop", "Wind"), 3);
}

TEST_F(AmbientRandomTest, AGapOfZeroRestartsTheSoundOnEveryFrame) {
    auto& drip = MakeClip("Drip", 2.0f);
    Build({&drip}, 0, 0);
    EXPECT_EQ(audio->Count("play", "Drip"), 1);
    Frames(5);
    // One play from the frame that built the scene plus one for each of the 5 frames. The 2 s clip
    // is restarted long before its end, so no stop is recorded.
    EXPECT_EQ(audio->Count("play", "Drip"), 6);
    EXPECT_EQ(audio->Count("stop", "Drip"), 0);
}

TEST_F(AmbientRandomTest, WithoutClipsNothingIsPlayed) {
    AmbientRandom& ambient = Build({}, 0, 0);
    Advance(2.0);
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(ambient._clipNumber, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AmbientRandomTest, DrawsAreWholeSecondsBetweenBothBoundsAndAnyClipIndex) {
    auto& a = MakeClip("A", 1.0f);
    auto& b = MakeClip("B", 1.0f);
    auto& c = MakeClip("C", 1.0f);
    AmbientRandom& ambient = Build({&a, &b, &c}, 2, 4);
    // Sets drop repeats but keep every distinct value, so a draw outside the bounds would show up
    // as an extra element. 300 draws make it practically certain that each of the three values
    // appears.
    std::set<int> gaps;
    std::set<int> clips;
    for (int i = 0; i < 300; ++i) {
        ambient.Randomize();
        gaps.insert(ambient._playTime);
        clips.insert(ambient._clipNumber);
    }
    EXPECT_EQ(gaps, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(clips, (std::set<int>{0, 1, 2}));
}

TEST_F(AmbientRandomTest, DisablingEndsTheRandomSoundsForTheLifeOfTheComponent) {
    auto& wind = MakeClip("Wind", 0.5f);
    AmbientRandom& ambient = Build({&wind}, 1, 1);
    Frames(10);
    // Ten frames are well short of the 1 s gap, so no sound has started yet. The 3 s after
    // enabling again would hold a play if the waiting went on.
    ambient.SetEnabled(false);
    Advance(3.0);
    ambient.SetEnabled(true);
    Advance(3.0);
    EXPECT_TRUE(audio->events().empty());
}

TEST_F(AmbientRandomTest, WithoutTheRandomAmbienceSourceItWarnsOnceAndStops) {
    auto& wind = MakeClip("Wind", 0.5f);
    LoadScene("Ambience", [&] {
        rig = BuildAudioRig(1);
        // Cleared inside the recipe, so the component finds no source from its first frame on.
        rig.manager->sourceAmbientRandom = nullptr;
        auto& ambient = engine::Entity::Create("Ambient Random Player").AddComponent<AmbientRandom>();
        ambient._clips = {&wind};
    });
    Advance(2.0);
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"[AmbientRandom] No random ambience source: the ambient sounds stop"}));
}

}  // namespace
}  // namespace Tarvix::Lumora::Audio

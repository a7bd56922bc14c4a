/*
 * Checks how AudioPlayer picks a source for a clip: effects go to a free source of the manager's
 * pool, ambience to the one shared source. SetUp installs the recorder before it loads a rig with
 * three effect sources. The tests then look at the returned source, at its clip and loop fields,
 * and at the recorded events. The last tests cover stopping, volume and the case in which the
 * manager is gone.
 */
#include "game/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix::Lumora::Audio {
namespace {

using engine::LogLevel;
using testing::AudioRig;
using testing::BuildAudioRig;
using testing::MakeClip;

class AudioPlayerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        LoadScene("Audio", [this] { rig = BuildAudioRig(3); });
    }

    // The pool source at index i. Must throws if that slot is empty, but the index itself is not
    // checked, so it has to stay below the 3 slots of the rig.
    engine::AudioSource& Fx(std::size_t i) const { return testing::Must(rig.manager->SourceFX()[i].Get()); }

    AudioRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(AudioPlayerTest, EffectsTakeTheFirstFreeSourceOfThePoolAndNoneWhenAllPlay) {
    auto& shortClip = MakeClip("Short", 0.25f);
    auto& longClip = MakeClip("Long", 1.0f);
    auto& loopClip = MakeClip("Loop", 0.5f);
    auto& extra = MakeClip("Extra", 1.0f);

    struct Request {
        engine::AudioClip* clip;
        bool loop;
        int expectedSource;  // -1: none
    };
    // The order matters, because each accepted request keeps its source busy for the next one. The
    // indices therefore run 0, 1, 2, and the fourth request finds no source left.
    for (const Request& r : {Request{&shortClip, false, 0}, Request{&longClip, false, 1},
                             Request{&loopClip, true, 2}, Request{&extra, false, -1}}) {
        engine::AudioSource* used = rig.player->PlayClipFX(r.clip, r.loop);
        if (r.expectedSource < 0) {
            EXPECT_EQ(used, nullptr) << r.clip->name;
            continue;
        }
        ASSERT_EQ(used, &Fx(static_cast<std::size_t>(r.expectedSource))) << r.clip->name;
        EXPECT_EQ(used->clip, r.clip);
        EXPECT_EQ(used->loop, r.loop);
        EXPECT_TRUE(used->isPlaying());
    }
    EXPECT_EQ(audio->Count("play", "Extra"), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        // The refused clip must not have been put on a source that is still playing another one.
        EXPECT_NE(Fx(i).clip, &extra) << i;
    }

    // The short clip has ended: its source is the free one again.
    Advance(0.5);
    // After 0.5 s the 0.25 s clip is over, while the 1 s clip and the looping one keep their
    // sources. Slot 0 is thus the only free one for the next request.
    EXPECT_FALSE(Fx(0).isPlaying());
    EXPECT_EQ(rig.player->Play(&extra, AudioManager::SongType::FX, false), &Fx(0));
    EXPECT_EQ(audio->Summary(),
              (std::vector<std::string>{"play:Short", "play:Long", "play:Loop", "stop:Short", "play:Extra"}));
}

TEST_F(AudioPlayerTest, TheAmbienceSourceIsSharedAndTheLastRequestWins) {
    auto& menu = MakeClip("Menu Ambience", 10.0f);
    auto& intro = MakeClip("Intro Track", 10.0f);
    engine::AudioSource* first = rig.player->PlayClipAmbient(&menu, true);
    ASSERT_EQ(first, rig.manager->SourceAmbient());
    EXPECT_TRUE(first->loop);
    // Both clips last 10 s, so the first is still playing when this request arrives and is
    // replaced, not finished. Its loop setting is replaced as well.
    engine::AudioSource* second = rig.player->Play(&intro, AudioManager::SongType::Ambient, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->clip, &intro);
    EXPECT_FALSE(second->loop);
    EXPECT_TRUE(audio->IsPlaying("Intro Track"));
    EXPECT_FALSE(audio->IsPlaying("Menu Ambience"));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Fx(i).isPlaying()) << i;
    }
}

TEST_F(AudioPlayerTest, AMissingClipPlaysNothingAndTouchesNoSource) {
    auto& busy = MakeClip("Busy", 5.0f);
    rig.player->PlayClipFX(&busy, true);
    // Drops the play event of the busy clip, so an event found below can only come from the
    // requests without a clip.
    audio->Clear();
    for (auto type : {AudioManager::SongType::FX, AudioManager::SongType::Ambient}) {
        EXPECT_EQ(rig.player->Play(nullptr, type, true), nullptr) << ToString(type);
    }
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(Fx(0).clip, &busy);
    EXPECT_EQ(Fx(1).clip, nullptr);
    EXPECT_FALSE(Fx(1).loop);
    EXPECT_EQ(rig.manager->SourceAmbient()->clip, nullptr);
    // A missing clip is passed over without a warning, unlike a missing manager.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AudioPlayerTest, StoppingASourceLogsItsNameAndSwitchesLoopingOff) {
    auto& clip = MakeClip("Tick Tock", 1.0f);
    engine::AudioSource* source = rig.player->PlayClipFX(&clip, true);
    ASSERT_NE(source, nullptr);
    rig.player->StopAudioSource(source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->loop);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Stopping source: SourceFX 0"}));

    // Emptied so that the checks below see only what the call with null logs.
    log.Clear();
    rig.player->StopAudioSource(nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Couldn't stop audio source. Source reference is null"}));
    EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
}

TEST_F(AudioPlayerTest, VolumeIsTheSourcesOwnAndAMissingSourceIsIgnored) {
    engine::AudioSource* ambient = rig.manager->SourceAmbient();
    rig.player->SetVolume(ambient, 0.25f);
    EXPECT_EQ(ambient->volume, 0.25f);
    EXPECT_EQ(rig.player->GetVolume(ambient), 0.25f);
    rig.player->SetVolume(nullptr, 0.5f);
    // Without a source the volume reads as 0, and neither call logs a warning.
    EXPECT_EQ(rig.player->GetVolume(nullptr), 0.0f);
    EXPECT_EQ(ambient->volume, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AudioPlayerTest, WithoutAManagerNothingPlays) {
    // The player sits on an entity of its own, so it outlives the manager and can still be called.
    engine::Destroy(rig.manager->entity());
    Tick();
    auto& clip = MakeClip("Lonely", 1.0f);
    EXPECT_EQ(rig.player->PlayClipFX(&clip, false), nullptr);
    EXPECT_EQ(rig.player->PlayClipAmbient(&clip, false), nullptr);
    EXPECT_TRUE(audio->events().empty());
    // One warning for each of the two refused requests.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace Tarvix::Lumora::Audio

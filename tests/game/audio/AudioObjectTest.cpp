/*
 * Checks how a sound asset is played on an audio source, both by calling SimpleAudio directly and
 * through the AutomaticAudioPlayer component. The recorder installed in SetUp lists the starts and
 * ends of clips in order, and the log shows the warnings for missing parts. Sources come from
 * AddSilentSource, so a recorded play stems from the code under test.
 */
#include "game/audio/AudioObject.h"

#include <gtest/gtest.h>

#include "game/audio/AutomaticAudioPlayer.h"
#include "tests/game/audio/AudioRig.h"

namespace Tarvix::Lumora::Audio {
namespace {

using engine::LogLevel;
using testing::AddSilentSource;
using testing::MakeClip;

class AudioObjectTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
    }
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(AudioObjectTest, ASimpleSoundPlaysItsClipOnceOnTheGivenSource) {
    auto& clip = MakeClip("Creak", 0.25f);
    auto& sound = engine::Assets::Create<SimpleAudio>("Creak Sound");
    sound.clip = &clip;
    auto& source = AddSilentSource(engine::Entity::Create("Speaker"));
    // Switched on beforehand so that the check below proves that Play switches it off.
    source.loop = true;

    EXPECT_EQ(sound.GetAudioClip(), &clip);
    sound.Play(&source);
    EXPECT_EQ(source.clip, &clip);
    EXPECT_FALSE(source.loop);
    EXPECT_TRUE(source.isPlaying());
    // Four times the clip length: a source that still looped would have no stop in the summary.
    Advance(1.0);
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Creak", "stop:Creak"}));
}

TEST_F(AudioObjectTest, PlayingOnAMissingSourceIsLoggedAndPlaysNothing) {
    auto& sound = engine::Assets::Create<SimpleAudio>("Creak Sound");
    sound.clip = &MakeClip("Creak", 0.25f);
    sound.Play(nullptr);
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Couldn't play Creak Sound. No audio source to play it on"}));
}

TEST_F(AudioObjectTest, AnAutomaticPlayerWithLoopingOnAndASimpleSoundPlaysTheClipOnce) {
    auto& sound = engine::Assets::Create<SimpleAudio>("Door Sound");
    sound.clip = &MakeClip("Door", 0.25f);
    LoadScene("Room", [&sound] {
        auto& entity = engine::Entity::Create("Door");
        auto& automatic = entity.AddComponent<AutomaticAudioPlayer>();
        automatic._clip = &sound;
        automatic._audioSource = &AddSilentSource(entity);
        automatic._loop = true;
    });
    auto& source =
        testing::Must(testing::Must(engine::Entity::Find("Door")).GetComponent<engine::AudioSource>());
    // The component asked for looping, but playing a SimpleAudio has turned it off on the source.
    EXPECT_FALSE(source.loop);
    Advance(2.0);
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Door", "stop:Door"}));

    // Every enabling plays it again.
    auto* automatic = engine::Entity::Find("Door")->GetComponent<AutomaticAudioPlayer>();
    automatic->SetEnabled(false);
    automatic->SetEnabled(true);
    // One play from loading the scene and one from switching the component off and on.
    EXPECT_EQ(audio->Count("play", "Door"), 2);
}

TEST_F(AudioObjectTest, AnAutomaticPlayerWithoutSoundOrSourceOnlyWarns) {
    LoadScene("Room", [] {
        auto& entity = engine::Entity::Create("Empty");
        // Only the sound is left out here. One missing part is enough for the warning, and the
        // message names the entity.
        entity.AddComponent<AutomaticAudioPlayer>()._audioSource = &AddSilentSource(entity);
    });
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"[AutomaticAudioPlayer] Missing sound or audio source on Empty"}));
}

}  // namespace
}  // namespace Tarvix::Lumora::Audio

/*
 * Lets the intro component start its track on the rig's ambient source and then disables it,
 * checking the source after each step. The component is configured while the scene is being built,
 * and playback is expected as soon as LoadScene returns.
 */
#include "game/audio/OrlithIntroAudio.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix {
namespace {

using engine::LogLevel;
using Lumora::Audio::SimpleAudio;
using Lumora::Audio::testing::AudioRig;
using Lumora::Audio::testing::BuildAudioRig;
using Lumora::Audio::testing::MakeClip;

class OrlithIntroAudioTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
    }

    // The asset gets the suffix " Sound" while the clip keeps the plain name, and it is the clip's
    // name that IsPlaying is asked for.
    SimpleAudio& Sound(const std::string& name, float length) {
        auto& sound = engine::Assets::Create<SimpleAudio>(name + " Sound");
        sound.clip = &MakeClip(name, length);
        return sound;
    }

    AudioRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(OrlithIntroAudioTest, TheIntroTrackPlaysOnceAtItsVolumeAndLeavesTheSourceAtFullVolume) {
    SimpleAudio& track = Sound("Orlith Intro", 30.0f);
    OrlithIntroAudio* intro = nullptr;
    LoadScene("Intro", [&] {
        rig = BuildAudioRig(2);
        intro = &rig.playerEntity->AddComponent<OrlithIntroAudio>();
        intro->_audioTrack = &track;
        intro->_volume = 0.4f;
    });
    engine::AudioSource* ambient = rig.manager->SourceAmbient();
    EXPECT_EQ(intro->_audioSource.Get(), ambient);
    EXPECT_FALSE(ambient->loop);
    EXPECT_EQ(ambient->volume, 0.4f);
    EXPECT_TRUE(audio->IsPlaying("Orlith Intro"));

    // No time has passed in the 30 s track, so the stop can only come from disabling. The volume
    // must go from 0.4 back to 1, or later users of the shared ambient source would inherit it.
    intro->SetEnabled(false);
    EXPECT_FALSE(ambient->isPlaying());
    EXPECT_EQ(ambient->volume, 1.0f);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Stopping source: Ambient"}));
}

}  // namespace
}  // namespace Tarvix

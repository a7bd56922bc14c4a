/*
 * Builds a two-source audio rig, calls the example component's Function directly and checks both
 * the source it used and the recorded playback. The recording output is installed in SetUp, before
 * the scene exists, so the recorded events cover the whole life of the scene.
 */
#include "game/audio/ObjectAudioExample.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix {
namespace {

using engine::LogLevel;
using Lumora::Audio::testing::AudioRig;
using Lumora::Audio::testing::BuildAudioRig;
using Lumora::Audio::testing::MakeClip;

class ObjectAudioExampleTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
    }

    AudioRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(ObjectAudioExampleTest, TheExampleObjectPlaysItsClipOnceOnAnEffectSource) {
    auto& clip = MakeClip("Test", 0.25f);
    Lumora::Audio::ObjectAudioExample* example = nullptr;
    LoadScene("Example", [&] {
        rig = BuildAudioRig(2);
        example = &rig.playerEntity->AddComponent<Lumora::Audio::ObjectAudioExample>();
        example->_testAudio = &clip;
    });
    example->Function();
    EXPECT_EQ(Lumora::Audio::testing::Must(rig.manager->SourceFX()[0].Get()).clip, &clip);
    EXPECT_FALSE(Lumora::Audio::testing::Must(rig.manager->SourceFX()[0].Get()).loop);
    // Half a second is twice the clip's 0.25 s, so a repeat would leave further events in the
    // summary.
    Advance(0.5);
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Test", "stop:Test"}));
}

}  // namespace
}  // namespace Tarvix

/*
 * Checks the audio manager in a loaded rig scene: its effect pool, its single registered instance,
 * the conversion of linear volume to mixer decibels, the fades and the alarm entities. SetUp
 * builds a pool of three, and the tests call the manager and read the result back from the mixer
 * through ParameterDb or from the entities. The rig exposes the mixer parameters at 0 dB, so a
 * parameter that reads 0 has not been moved. The fade tests rely on exact counts of 1/64 s frames
 * and compare with a formula of their own.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix::Lumora::Audio {
namespace {

using engine::LogLevel;
using testing::AudioRig;
using testing::BuildAudioRig;
using testing::Must;
using testing::ParameterDb;

class AudioManagerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        LoadScene("Audio", [this] { rig = BuildAudioRig(3); });
    }

    // One step of a fade, computed independently of the manager.
    static double FadeStepDb(double startDb, double target, double t) {
        // A fade is linear in gain, not in decibels, so the start level is turned into a gain,
        // interpolated and turned back. From 0 dB towards 0.0001 at t = 0.5 the gain is about
        // 0.50005, which is about -6.02 dB and not the -40 dB halfway along the decibel scale.
        const double start = std::pow(10.0, startDb / 20.0);
        return 20.0 * std::log10(start + t * (target - start));
    }

    AudioRig rig;
};

TEST_F(AudioManagerTest, CreationFillsTheEffectPoolWithNamedCopiesOfTheTemplate) {
    ASSERT_EQ(AudioManager::Instance(), rig.manager);
    ASSERT_EQ(rig.manager->SourceFX().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::AudioSource* source = rig.manager->SourceFX()[i].Get();
        ASSERT_NE(source, nullptr) << i;
        EXPECT_EQ(source->entity().name, "SourceFX " + std::to_string(i));
        EXPECT_EQ(source->entity().parent(), &rig.manager->entity());
    }
    EXPECT_EQ(Must(rig.manager->SourceAmbient()).entity().name, "Ambient");
    EXPECT_EQ(Must(rig.manager->SourceAmbientRandom()).entity().name, "Ambient Random");
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsWholeEntity) {
    // This reference turns false once the entity is destroyed, which shows that the surplus
    // manager takes its entity with it and not just its component. The additive load below keeps
    // the first scene, so both managers meet.
    engine::Ref<engine::Entity> secondEntity;
    LoadScene(
        "Audio 2", [&secondEntity] { secondEntity = &BuildAudioRig(2).manager->entity(); },
        engine::LoadSceneMode::Additive);
    EXPECT_EQ(AudioManager::Instance(), rig.manager);
    EXPECT_FALSE(secondEntity);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_EQ(rig.manager->SourceFX().size(), 3u);

    // Once the registered manager is gone, the next one takes over.
    engine::Destroy(rig.manager->entity());
    // Gives the destruction a frame to take effect before the instance is read.
    Tick();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioRig third;
    LoadScene(
        "Audio 3", [&third] { third = BuildAudioRig(1); }, engine::LoadSceneMode::Additive);
    EXPECT_EQ(AudioManager::Instance(), third.manager);
}

TEST_F(AudioManagerTest, VolumeSettersWriteTheirParameterInDecibelsOfTheLinearGain) {
    struct Setter {
        std::function<void(AudioManager&, float)> set;
        const char* parameter;
    };
    struct Gain {
        float linear;
        float db;
    };
    const Setter setters[] = {
        {[](AudioManager& m, float v) { m.SetVolumeGlobal(v); }, "VolumeMaster"},
        {[](AudioManager& m, float v) { m.SetVolumeFX(v); }, "VolumeFX"},
        {[](AudioManager& m, float v) { m.SetVolumeAmbient(v); }, "VolumeMusic"},
        {[](AudioManager& m, float v) { m.SetVolumeAmbientRandom(v); }, "VolumeAmbiantRandom"}};
    // The levels are 20 * log10(linear): 0.1 gives -20 and 0.0001 gives -80. The gain of 10 gives
    // +20, so the setters, unlike the fades, do not stop at full gain.
    const Gain gains[] = {{1.0f, 0.0f}, {0.1f, -20.0f}, {0.01f, -40.0f}, {0.0001f, -80.0f}, {10.0f, 20.0f}};
    for (const Setter& setter : setters) {
        for (const Gain& gain : gains) {
            setter.set(*rig.manager, gain.linear);
            EXPECT_EQ(ParameterDb(*rig.mixer, setter.parameter), gain.db)
                << setter.parameter << " " << gain.linear;
        }
        // 20 * log10(0.5) has no exact float value, so this level is compared with a tolerance.
        setter.set(*rig.manager, 0.5f);
        EXPECT_FLOAT_EQ(ParameterDb(*rig.mixer, setter.parameter), -6.0205999f) << setter.parameter;
        // Only its own parameter moves.
        for (const Setter& other : setters) {
            // This compares pointers, not text. It works because other runs over the same array as
            // setter, so the same entry has the same pointer.
            if (other.parameter != setter.parameter) {
                rig.mixer->ClearFloat(other.parameter);
            }
        }
        // The other three were just cleared back to 0 dB, so a setter that wrote to one of them as
        // well would leave a value other than 0 there.
        setter.set(*rig.manager, 0.1f);
        for (const Setter& other : setters) {
            EXPECT_EQ(ParameterDb(*rig.mixer, other.parameter),
                      other.parameter == setter.parameter ? -20.0f : 0.0f)
                << setter.parameter << " -> " << other.parameter;
        }
        // Clears the parameter so that the next setter's round does not start with this one's -20
        // dB.
        rig.mixer->ClearFloat(setter.parameter);
    }
}

TEST_F(AudioManagerTest, FadeOutReachesMinus80DecibelsInOneSecondAndFadeInComesBackToZero) {
    struct Fade {
        bool out;
        double startDb;
        double target;
        float endDb;
    };
    for (const Fade& fade :
         {Fade{true, 0.0, 0.0001, -80.0f}, Fade{false, -80.0, 1.0, 0.0f}, Fade{false, -20.0, 1.0, 0.0f}}) {
        // The fade takes its starting level from the mixer, so the level is set before the fade
        // begins.
        rig.mixer->SetFloat("VolumeMusic", static_cast<float>(fade.startDb));
        if (fade.out) {
            rig.manager->FadeOut("VolumeMusic");
        } else {
            rig.manager->FadeIn("VolumeMusic");
        }
        // The first step runs at once, with the duration of the last frame.
        for (int step = 1; step <= 64; ++step) {
            // Step 1 has already run when the loop begins and is checked before any Tick. No Tick
            // follows step 64, so 63 ticks cover the 64 steps of the one-second fade.
            const double t = step / 64.0;
            EXPECT_NEAR(ParameterDb(*rig.mixer, "VolumeMusic"), FadeStepDb(fade.startDb, fade.target, t),
                        2e-4)
                << fade.startDb << " step " << step;
            if (step < 64) {
                Tick();
            }
        }
        // The steps on the way are allowed a rounding error of 2e-4, but the end must be met
        // exactly.
        EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeMusic"), fade.endDb);
        // Finished: the next frame writes nothing more.
        rig.mixer->SetFloat("VolumeMusic", -3.0f);
        Frames(2);
        EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeMusic"), -3.0f);
        for (const char* other : {"VolumeMaster", "VolumeFX", "VolumeAmbiantRandom"}) {
            EXPECT_EQ(ParameterDb(*rig.mixer, other), 0.0f) << other;
        }
    }
}

TEST_F(AudioManagerTest, AFadeWhoseFramesOvershootItsDurationEndsExactlyOnItsTarget) {
    // Makes the last frame 0.25 s long, because the first step of the fade uses that length. Half
    // of the 0.5 s duration gives t = 0.5 and a gain of 1 + 0.5 * (0.1 - 1) = 0.55, about -5.19
    // dB.
    Tick(0.25);
    rig.manager->StartRoutine(AudioManager::StartFade(rig.mixer, "VolumeFX", 0.5f, 0.1f));
    EXPECT_NEAR(ParameterDb(*rig.mixer, "VolumeFX"), FadeStepDb(0, 0.1, 0.5), 1e-4);
    Tick(0.375);  // 0.625 s of 0.5: clamped to the end.
    EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeFX"), -20.0f);
    rig.mixer->SetFloat("VolumeFX", -1.0f);
    Tick(0.25);
    EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeFX"), -1.0f);
}

TEST_F(AudioManagerTest, FadeTargetsAreClampedBetweenSilenceAndFullGain) {
    struct Case {
        float target;
        float endDb;
    };
    // Targets are held between 0.0001 and 1: -1 and 0 both end at -80 dB and 2 ends at 0 dB, while
    // 0.01 lies inside the range and keeps its own -40 dB.
    for (const Case& c : {Case{-1.0f, -80.0f}, Case{0.0f, -80.0f}, Case{2.0f, 0.0f}, Case{0.01f, -40.0f}}) {
        // -10 dB is none of the expected ends, so a fade that did nothing would fail the check.
        rig.mixer->SetFloat("VolumeMaster", -10.0f);
        rig.manager->StartRoutine(AudioManager::StartFade(rig.mixer, "VolumeMaster", 0.25f, c.target));
        // 16 frames are the whole 0.25 s, and the first step already ran before them.
        Frames(16);
        EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeMaster"), c.endDb) << c.target;
    }
}

TEST_F(AudioManagerTest, AFadeOfANameTheMixerDoesNotExposeChangesNothing) {
    rig.mixer->SetFloat("VolumeMusic", -12.0f);
    // One name lacks the prefix and the other differs only in case, so parameter names have to
    // match exactly.
    rig.manager->FadeOut("Music");
    rig.manager->FadeIn("volumemusic");
    // Longer than the 64 frames of a full fade, so a late write would be caught too.
    Frames(70);
    EXPECT_FALSE(rig.mixer->IsExposed("Music"));
    EXPECT_EQ(ParameterDb(*rig.mixer, "VolumeMusic"), -12.0f);
    for (const char* other : {"VolumeMaster", "VolumeFX", "VolumeAmbiantRandom"}) {
        EXPECT_EQ(ParameterDb(*rig.mixer, other), 0.0f) << other;
    }
}

TEST_F(AudioManagerTest, AlarmsAreActiveFromTheirActivationToTheirDeactivation) {
    // Both entities start inactive in the rig. The calls for the two alarms are interleaved to
    // show that each one leaves the other alarm as it was.
    engine::Entity& chime = *rig.manager->clockChime;
    engine::Entity& ringing = *rig.manager->phoneRinging;
    rig.manager->ActivateClockChime();
    EXPECT_TRUE(chime.activeSelf());
    EXPECT_FALSE(ringing.activeSelf());
    rig.manager->ActivatePhoneRinging();
    EXPECT_TRUE(ringing.activeSelf());
    rig.manager->DeactivateClockChime();
    EXPECT_FALSE(chime.activeSelf());
    EXPECT_TRUE(ringing.activeSelf());
    rig.manager->DeactivateRinging();
    EXPECT_FALSE(ringing.activeSelf());
}

TEST_F(AudioManagerTest, SongTypesHaveTheirNames) {
    using SongType = AudioManager::SongType;
    EXPECT_STREQ(ToString(SongType::FX), "FX");
    EXPECT_STREQ(ToString(SongType::Ambient), "Ambient");
    // Pins the number as well as the names, so reordering the values fails here.
    EXPECT_EQ(static_cast<int>(SongType::Ambient), 1);
    EXPECT_EQ(engine::TryParse<SongType>("Ambient"), SongType::Ambient);
    EXPECT_EQ(engine::TryParse<SongType>("FX"), SongType::FX);
    // Parsing is case-sensitive, and an unknown or empty name gives no value rather than a default
    // one.
    EXPECT_EQ(engine::TryParse<SongType>("fx"), std::nullopt);
    EXPECT_EQ(engine::TryParse<SongType>(""), std::nullopt);
}

}  // namespace
}  // namespace Tarvix::Lumora::Audio

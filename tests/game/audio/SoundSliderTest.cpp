/*
 * Moves a slider and reads back the mixer parameter that its SoundSlider controls. The expected
 * level is 20 * log10(value), with the slider's minimum keeping the logarithm finite.
 */
#include "game/audio/SoundSlider.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioRig.h"

namespace {

using Tarvix::Lumora::Audio::testing::ParameterDb;

class SoundSliderTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        mixer = &engine::Assets::Create<engine::AudioMixer>("Master Mixer");
        // The two parameters start at different levels, so a change to the wrong one, or an
        // unwanted first update, shows up.
        mixer->ExposeParameter("VolumeMusic", -6);
        mixer->ExposeParameter("VolumeFX", 0);
        engine::AudioMixerGroup& music = mixer->AddGroup("Music", nullptr, "VolumeMusic");
        LoadScene("Options", [&] {
            auto& entity = engine::Entity::Create("Music Slider");
            slider = &entity.AddComponent<engine::Slider>();
            slider->SetValueWithoutNotify(0.5f);
            sound = &entity.AddComponent<SoundSlider>();
            sound->audioMixer = &music;
            sound->param = "VolumeMusic";
        });
    }

    engine::AudioMixer* mixer = nullptr;
    engine::Slider* slider = nullptr;
    SoundSlider* sound = nullptr;
};

TEST_F(SoundSliderTest, EachNewValueSetsTheParameterToItsDecibels) {
    EXPECT_EQ(slider->minValue, 0.0001f);
    // The slider's first value is not applied.
    EXPECT_EQ(ParameterDb(*mixer, "VolumeMusic"), -6.0f);
    struct Case {
        float value;
        float db;
    };
    // By the formula 0.1 gives -20 and 0.01 gives -40. A value of 0 is raised to the minimum of
    // 0.0001, which gives -80 instead of minus infinity.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.1f, -20.0f}, Case{0.01f, -40.0f}, Case{0.0f, -80.0f}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(ParameterDb(*mixer, "VolumeMusic"), c.db) << c.value;
    }
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(ParameterDb(*mixer, "VolumeMusic"), -6.0205999f);
    EXPECT_EQ(ParameterDb(*mixer, "VolumeFX"), 0.0f);
}

TEST_F(SoundSliderTest, ASliderForAParameterTheMixerLacksChangesNothing) {
    // The name is changed after the scene has loaded, so this also depends on the component
    // reading param at each slider change.
    sound->param = "VolumeVoices";
    slider->SetValue(0.1f);
    EXPECT_EQ(ParameterDb(*mixer, "VolumeMusic"), -6.0f);
    EXPECT_FALSE(mixer->IsExposed("VolumeVoices"));
}

}  // namespace

/*
 * Checks that a mixer gives access by name only to the float parameters it has exposed, and that
 * group volumes in decibels scale the sources routed to them. A source's effective volume is its
 * own volume times the factor of its group and of the groups above it, up to Master.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/testing.h"

namespace engine {
namespace {

using AudioMixerTest = testing::RuntimeTest;

TEST_F(AudioMixerTest, OnlyExposedParametersAreReadAndWritten) {
    auto& mixer = Assets::Create<AudioMixer>("Main");
    mixer.ExposeParameter("MusicVolume", -10);
    mixer.ExposeParameter("SfxVolume");
    struct Case {
        const char* name;
        bool exposed;
        float before;
    };
    for (const Case& c : {Case{"MusicVolume", true, -10}, Case{"SfxVolume", true, 0},
                          Case{"musicvolume", false, 0}, Case{"Voice", false, 0}, Case{"", false, 0}}) {
        // 123 is a marker: a GetFloat that fails must leave the caller's variable as it was.
        float value = 123;
        EXPECT_EQ(mixer.GetFloat(c.name, value), c.exposed) << c.name;
        EXPECT_EQ(value, c.exposed ? c.before : 123) << c.name;
        EXPECT_EQ(mixer.SetFloat(c.name, -20), c.exposed) << c.name;
        value = 123;
        EXPECT_EQ(mixer.GetFloat(c.name, value), c.exposed) << c.name;
        EXPECT_EQ(value, c.exposed ? -20 : 123) << c.name;
        // Clearing drops the value written by SetFloat and brings back the one given at exposure,
        // so MusicVolume reads -10 again, not 0.
        EXPECT_EQ(mixer.ClearFloat(c.name), c.exposed) << c.name;
        value = 123;
        mixer.GetFloat(c.name, value);
        EXPECT_EQ(value, c.exposed ? c.before : 123) << c.name;
    }
    EXPECT_FALSE(mixer.IsExposed("Voice"));
}

TEST_F(AudioMixerTest, GroupsKnowTheirMixerAndAttenuateTheirSources) {
    auto& mixer = Assets::Create<AudioMixer>("Main");
    mixer.ExposeParameter("MasterVolume", 0);
    mixer.ExposeParameter("MusicVolume", 0);
    mixer.master().volumeParameter = "MasterVolume";
    AudioMixerGroup& music = mixer.AddGroup("Music", nullptr, "MusicVolume");
    AudioMixerGroup& voices = mixer.AddGroup("Voices", &music);
    AudioMixerGroup& sfx = mixer.AddGroup("Sfx");

    EXPECT_EQ(voices.Path(), "Master/Music/Voices");
    EXPECT_EQ(voices.audioMixer, &mixer);
    EXPECT_EQ(mixer.FindMatchingGroups("Music"), (std::vector<AudioMixerGroup*>{&music, &voices}));
    EXPECT_EQ(mixer.FindMatchingGroups("Sfx"), (std::vector<AudioMixerGroup*>{&sfx}));
    // An empty pattern matches the three added groups and Master.
    EXPECT_EQ(mixer.FindMatchingGroups("").size(), 4u);
    EXPECT_TRUE(mixer.FindMatchingGroups("Ambience").empty());

    auto& source = Entity::Create("Radio").AddComponent<AudioSource>();
    source.volume = 0.5f;
    source.outputAudioMixerGroup = &voices;
    // -20 dB is a factor of 0.1, which Voices takes from its parent: 0.5 * 0.1 = 0.05. Another -20
    // dB on Master then gives 0.005.
    mixer.SetFloat("MusicVolume", -20);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.05f);
    mixer.SetFloat("MasterVolume", -20);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.005f);
    // By the formula -80 dB would still be a factor of 0.0001, but it counts as silence, hence the
    // exact zero.
    mixer.SetFloat("MusicVolume", -80);
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
    // Sfx hangs directly under Master, so Music's -80 dB no longer applies and only Master's 0.1
    // remains.
    source.outputAudioMixerGroup = &sfx;
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.05f);
    source.mute = true;
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
}

}  // namespace
}  // namespace engine

/*
 * Checks sound at two levels. The Mixer tests feed constant-level clips straight to the mixer and
 * compare single output samples with sums worked out by hand. The output test goes the whole way,
 * from audio sources in a scene through file decoding to the voices that the SDL output holds,
 * reading them after a Tick for changes in volume. Buffers hold two samples per frame, left then
 * right, so frame n starts at index 2n.
 */
#include "frontend/audio/Mixer.h"

#include <cstdint>
#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "frontend/audio/SdlAudioOutput.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

// Both channels get the same value: 100 frames make 200 samples.
DecodedClip Constant(float value, std::size_t frames) {
    DecodedClip clip;
    clip.samples.assign(frames * 2, value);
    return clip;
}

TEST(MixerTest, TwoSourcesSumAtTheirVolumesAndAClipThatEndsFallsSilent) {
    // A voice holds only the address of its clip, so the clips are declared before the mixer and
    // outlive it.
    const DecodedClip loud = Constant(0.5f, 100);
    const DecodedClip soft = Constant(0.25f, 1000);
    Mixer mixer;
    Voice a;
    a.clip = &loud;
    a.source = 1;
    a.volume = 0.8f;
    Voice b;
    b.clip = &soft;
    b.source = 2;
    b.volume = 0.4f;
    ASSERT_TRUE(mixer.Start(a));
    ASSERT_TRUE(mixer.Start(b));
    // Filled with a level no mix can reach, so a Mix that added to the buffer or left part of it
    // unwritten would show.
    std::vector<float> out(2 * 160, 7.0f);
    mixer.Mix(out.data(), 160);
    // 0.5 x 0.8 + 0.25 x 0.4 while both play; then only the second.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // The right sample of frame 99, the last one of the loud clip; index 200 below is the first
    // sample without it.
    EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.1f);
    EXPECT_FLOAT_EQ(out[2 * 159 + 1], 0.1f);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(2));
}

TEST(MixerTest, LoopsPausesOneShotsAndClipping) {
    const DecodedClip clip = Constant(0.6f, 10);
    Mixer mixer;
    Voice looped;
    looped.clip = &clip;
    looped.source = 1;
    looped.loop = true;
    // Copied from the loop, so it belongs to the same source 1. That is what lets StopSource tell
    // the two kinds apart below.
    Voice shot = looped;
    shot.loop = false;
    shot.oneShot = true;
    shot.scale = 0.5f;
    mixer.Start(looped);
    mixer.Start(shot);
    // 25 frames are two and a half rounds of the 10-frame clip.
    std::vector<float> out(2 * 25);
    mixer.Mix(out.data(), 25);
    // 0.6 + 0.3 while the one-shot lasts, then the loop goes on alone past its end.
    EXPECT_FLOAT_EQ(out[2 * 9], 0.9f);
    EXPECT_FLOAT_EQ(out[2 * 24], 0.6f);
    // A louder mix is clamped.
    mixer.SetSourceVolume(1, 1);
    mixer.Start(looped);
    // One loop alone gives 0.6, so reaching 1.0 takes several voices of the same source adding up,
    // with the sum held at full scale.
    mixer.Start(looped);
    mixer.Mix(out.data(), 5);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // Paused voices are silent and keep their place; stopping the source's clip keeps its one-shots.
    mixer.PauseSource(1, true);
    mixer.Mix(out.data(), 5);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.PauseSource(1, false);
    mixer.Start(shot);
    // With false the loops go and the one-shot stays: 0.6 x 0.5 leaves 0.3.
    mixer.StopSource(1, false);
    mixer.Mix(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.3f);
}

// Writes a mono 16-bit WAV of a constant level.
void WriteWav(const std::string& path, int rate, std::int16_t level, int frames) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Numbers are written in the host's byte order, which has to be little-endian to give a valid
    // WAV.
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto bytes = static_cast<std::uint32_t>(frames * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, then the samples. 24000 frames give 48036.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int i = 0; i < frames; ++i) {
        std::fwrite(&level, 2, 1, f);
    }
    std::fclose(f);
}

class SdlAudioOutputTest : public testing::PlayerTest {};

TEST_F(SdlAudioOutputTest, FollowsSourcesVolumesOneShotsAndStops) {
    const std::string folder = engine::Application::streamingAssetsPath();
    // 16384 of 32768 is a level of 0.5, and 24000 frames at 24000 Hz last one second.
    WriteWav(folder + "/half.wav", 24000, 16384, 24000);
    // Install takes ownership, so the address is taken before the move. The reference is good only
    // while this output stays installed.
    auto& output = static_cast<SdlAudioOutput&>(*[&] {
        auto made = std::make_unique<SdlAudioOutput>(folder);
        SdlAudioOutput* raw = made.get();
        engine::AudioOutput::Install(std::move(made));
        return raw;
    }());
    auto& clip = engine::Assets::Create<engine::AudioClip>("Half", 1.0f, std::string("half.wav"));
    auto& mixer = engine::Assets::Create<engine::AudioMixer>("Mixer");
    mixer.ExposeParameter("Music", -6);
    auto& group = mixer.AddGroup("Music", nullptr, "Music");
    engine::AudioSource* first = nullptr;
    engine::AudioSource* second = nullptr;
    LoadScene("Sound", [&] {
        first = &engine::Entity::Create("First").AddComponent<engine::AudioSource>();
        second = &engine::Entity::Create("Second").AddComponent<engine::AudioSource>();
        for (auto* s : {first, second}) {
            s->clip = &clip;
            // Leaves the explicit Play calls below as the only start.
            s->playOnAwake = false;
        }
        first->volume = 0.5f;
        second->outputAudioMixerGroup = &group;
    });
    first->Play();
    second->Play();
    Tick();
    auto voices = output.Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, second->EffectiveVolume());
    // The second source's own volume is never set here; the group's exposed parameter at -6 is
    // what brings it down.
    EXPECT_LT(voices[1].volume, 0.6f);
    // Decoded to 48 kHz stereo at the file's level.
    ASSERT_NE(voices[0].clip, nullptr);
    // One second at the output's rate; the margin of 2 leaves room for rounding in the resampler.
    EXPECT_NEAR(static_cast<double>(voices[0].clip->frames()), 48000, 2);
    EXPECT_NEAR(voices[0].clip->samples[1000], 0.5f, 0.01f);

    first->volume = 0.25f;
    second->PlayOneShot(&clip, 0.5f);
    // The new volume is read after a frame, in which the output takes over the sources' values.
    Tick();
    voices = output.Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_TRUE(voices[2].oneShot);
    EXPECT_FLOAT_EQ(voices[2].scale, 0.5f);

    // Stop silences the source's clip and its one-shots; the other source plays on.
    second->Stop();
    // Read without a Tick, so Stop has to reach the output within the call; the same goes for
    // Pause below.
    voices = output.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].source, first->InstanceId());
    first->Pause();
    EXPECT_TRUE(output.Voices()[0].paused);
    engine::AudioOutput::InstallSilent();
}

TEST(DecodeSoundFileTest, AnUnreadableFileIsAnError) {
    DecodedClip clip;
    std::string error;
    EXPECT_FALSE(DecodeSoundFile("/nonexistent/sound.ogg", clip, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lumora::frontend

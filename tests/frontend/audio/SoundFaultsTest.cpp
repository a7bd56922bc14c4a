// The player's sound and pictures when something is missing: no sound device, a sound file or a
// picture file not there. Each is said once in the log and the game plays on.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "frontend/audio/SdlAudioOutput.h"
#include "frontend/audio/SoundOutput.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

// Puts the audio setup back after each test, since the driver choice sits in the process
// environment and SDL's audio subsystem outlives a single output.
class SoundFaultsTest : public testing::PlayerTest {
  protected:
    void TearDown() override {
        // The installed output goes first, while the audio subsystem it plays through is still up.
        engine::AudioOutput::InstallSilent();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        PlayerTest::TearDown();
    }

    // A playing source in a scene of its own, its clip read from `file`.
    engine::AudioSource& PlayingSource(const std::string& name, const std::string& file) {
        auto& clip = engine::Assets::Create<engine::AudioClip>(name, 1.0f, file);
        engine::AudioSource* source = nullptr;
        // The callback sets `source`, so it must have run by the time LoadScene returns. Loading
        // additively keeps the scene of an earlier source alive beside the new one.
        LoadScene(
            "Sound " + name,
            [&] {
                source = &engine::Entity::Create(name).AddComponent<engine::AudioSource>();
                source->clip = &clip;
                source->playOnAwake = false;
            },
            engine::LoadSceneMode::Additive);
        source->Play();
        return *source;
    }

    // Matches part of a line, because the messages go on with details that vary, such as a path or
    // SDL's reason.
    std::size_t Warnings(const std::string& part) const {
        const auto said = log.Texts(engine::LogLevel::Warning);
        return static_cast<std::size_t>(std::count_if(said.begin(), said.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
};

TEST_F(SoundFaultsTest, WithoutASoundDeviceTheGamePlaysOnSilent) {
    // SDL picks its driver when the audio subsystem starts, so it is shut down before the variable
    // names a driver that does not exist.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "lumora-no-such-device", 1);
    EXPECT_FALSE(InstallSoundOutput(engine::Application::streamingAssetsPath()));
    EXPECT_EQ(Warnings("[Player] no sound: "), 1u) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(Warnings("the game plays on silent."), 1u);
    EXPECT_EQ(dynamic_cast<SdlAudioOutput*>(&engine::AudioOutput::Current()), nullptr);
    engine::AudioSource& source = PlayingSource("Silent", "silent.wav");
    // Ten frames are about 0.16 s of a one-second clip, so the source must still count as playing
    // with nothing to play it.
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundFaultsTest, AMissingSoundOrPictureIsSaidOnceAndTheRestGoesOn) {
    ASSERT_TRUE(InstallSoundOutput(engine::Application::streamingAssetsPath()));
    auto& output = dynamic_cast<SdlAudioOutput&>(engine::AudioOutput::Current());
    PlayingSource("Gone", "sounds/gone.wav");
    Frames(3);
    // A second clip asset with the same path: the single warning below is therefore per file, not
    // per clip.
    PlayingSource("GoneAgain", "sounds/gone.wav");
    Frames(3);
    EXPECT_EQ(Warnings("[Player] cannot read the sound "), 1u) << ::testing::PrintToString(log.Texts());
    for (const auto& voice : output.Voices()) {
        EXPECT_EQ(voice.clip, nullptr);
    }

    EXPECT_EQ(pictures->Get("pictures/gone.png"), nullptr);
    // The second request gets null again, and the warning count shows that the failure is not
    // reported anew.
    EXPECT_EQ(pictures->Get("pictures/gone.png"), nullptr);
    EXPECT_EQ(Warnings("[Player] cannot read the picture "), 1u);
    Frames(3);
    // Missing files count as warnings; an error in the log would fail here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace lumora::frontend

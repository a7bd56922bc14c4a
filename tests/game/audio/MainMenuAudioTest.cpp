/*
 * Checks that MainMenuAudio plays its ambience in a loop on the manager's shared source while it
 * is enabled and stops that source when disabled. Each test adds the component to the rig's player
 * entity, next to the AudioPlayer, and then disables it. The results are read from the source, the
 * recorder and the log.
 */
#include "game/audio/MainMenuAudio.h"

#include <gtest/gtest.h>

#include "tests/game/audio/AudioRig.h"

namespace Tarvix {
namespace {

using engine::LogLevel;
using Lumora::Audio::SimpleAudio;
using Lumora::Audio::testing::AudioRig;
using Lumora::Audio::testing::BuildAudioRig;
using Lumora::Audio::testing::MakeClip;

class MainMenuAudioTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
    }

    // The asset gets the suffix but the clip keeps the plain name, which is the one that appears
    // in events such as play:Menu.
    SimpleAudio& Sound(const std::string& name, float length) {
        auto& sound = engine::Assets::Create<SimpleAudio>(name + " Sound");
        sound.clip = &MakeClip(name, length);
        return sound;
    }

    AudioRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
};

TEST_F(MainMenuAudioTest, TheMenuAmbienceLoopsWhileEnabledAndStopsWhenDisabled) {
    SimpleAudio& ambience = Sound("Menu", 0.5f);
    MainMenuAudio* menu = nullptr;
    LoadScene("Menu", [&] {
        rig = BuildAudioRig(2);
        menu = &rig.playerEntity->AddComponent<MainMenuAudio>();
        menu->_ambience = &ambience;
    });
    engine::AudioSource* ambient = rig.manager->SourceAmbient();
    EXPECT_EQ(menu->_audioSource.Get(), ambient);
    // Looping is on here, whereas SimpleAudio::Play by itself would switch it off.
    EXPECT_TRUE(ambient->loop);
    // Four times the length of the clip, so it can only still be playing because it loops.
    Advance(2.0);
    EXPECT_TRUE(audio->IsPlaying("Menu"));

    menu->SetEnabled(false);
    EXPECT_FALSE(ambient->isPlaying());
    EXPECT_FALSE(ambient->loop);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Stopping source: Ambient"}));
    EXPECT_EQ(audio->Summary(), (std::vector<std::string>{"play:Menu", "stop:Menu"}));
}

TEST_F(MainMenuAudioTest, StoppingTheSharedAmbienceStopsWhateverPlaysThere) {
    SimpleAudio& ambience = Sound("Menu", 5.0f);
    auto& other = MakeClip("Other", 5.0f);
    MainMenuAudio* menu = nullptr;
    LoadScene("Menu", [&] {
        rig = BuildAudioRig(2);
        menu = &rig.playerEntity->AddComponent<MainMenuAudio>();
        menu->_ambience = &ambience;
    });
    // Replaces the menu clip on the shared source. The component holds on to the source and not to
    // its clip, so disabling it stops the other sound too.
    rig.player->PlayClipAmbient(&other, false);
    menu->SetEnabled(false);
    EXPECT_FALSE(audio->IsPlaying("Other"));
}

TEST_F(MainMenuAudioTest, WithoutAnAmbienceSourceDisablingWarnsThatThereIsNothingToStop) {
    SimpleAudio& ambience = Sound("Menu", 5.0f);
    MainMenuAudio* menu = nullptr;
    LoadScene("Menu", [&] {
        rig = BuildAudioRig(2);
        // Cleared in the recipe, before the menu component is added, so the menu never gets a
        // source to remember.
        rig.manager->sourceAmbient = nullptr;
        menu = &rig.playerEntity->AddComponent<MainMenuAudio>();
        menu->_ambience = &ambience;
    });
    EXPECT_FALSE(menu->_audioSource);
    menu->SetEnabled(false);
    // The list holds this one warning only, so enabling without a source logged none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Couldn't stop audio source. Source reference is null"}));
}

}  // namespace
}  // namespace Tarvix

#include "game/enigmas/FireplaceEvents.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/testing.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/game/audio/AudioRig.h"

namespace {

using Tarvix::Lumora::FlagsManager;
using Flag = FlagsManager::Flag;

// The Orlith fireplace's content in its place scene: the staging with its fire loop, Elizabeth's
// line and the animator whose "Animate" trigger makes her rise in the flames. The scene is set up
// with the content shown; the marker's bridge then hides it and shows it whenever the marker is seen.
class FireplaceEventsTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Fireplace");
        controller.AddTrigger(FireplaceEvents::kAnimateTrigger);
        controller.AddState("Idle").AddTransition("Rise").When(FireplaceEvents::kAnimateTrigger);
        controller.AddState("Rise");
        LoadScene("Orlith - Fireplace", [this, &controller] {
            Tarvix::Lumora::Audio::testing::BuildAudioRig(2);
            flags = &engine::Entity::Create("Flags Manager").AddComponent<FlagsManager>();
            content = &engine::Entity::Create("FireplaceContent");
            animator = &content->AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = &controller;
            content->AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            staging = &content->AddComponent<FireplaceEvents>();
            staging->_fireClip = &Sound("au_fire_loop", 4);
            staging->_voice = &Sound("vo_fireplace", 0.5f);
            other =
                &engine::Entity::Create("Other Sounds").AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
        });
        Tick();
        audio->Clear();
    }

    static Tarvix::Lumora::Audio::SimpleAudio& Sound(const std::string& name, float length) {
        auto& sound = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>(name);
        sound.clip = &engine::Assets::Create<engine::AudioClip>(name, length);
        return sound;
    }

    void Show() {
        content->SetActive(true);
        Tick();
    }
    void Hide() {
        content->SetActive(false);
        Tick();
    }

    engine::RecordingAudioOutput* audio = nullptr;
    FlagsManager* flags = nullptr;
    engine::Entity* content = nullptr;
    engine::Animator* animator = nullptr;
    FireplaceEvents* staging = nullptr;
    Tarvix::Lumora::Audio::AudioPlayer* other = nullptr;
};

TEST_F(FireplaceEventsTest, LaterShowingsLightTheFireAndLetElizabethSpeakUntilThePaintingIsSolved) {
    // Set up with the scene: nothing played.
    EXPECT_TRUE(audio->Summary().empty());
    EXPECT_FALSE(staging->IsFireOn());
    Hide();

    Show();
    EXPECT_TRUE(staging->IsFireOn());
    EXPECT_TRUE(staging->IsELVSpeaking());
    EXPECT_TRUE(audio->IsPlaying("au_fire_loop"));
    EXPECT_TRUE(audio->IsPlaying("vo_fireplace"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rise"));
    Hide();
    EXPECT_FALSE(audio->IsPlaying("au_fire_loop"));
    EXPECT_FALSE(audio->IsPlaying("vo_fireplace"));
    EXPECT_FALSE(staging->IsFireOn());
    EXPECT_FALSE(staging->IsELVSpeaking());

    // Once the painting is solved her line is no longer needed; the fire still burns.
    flags->SetFlag(Flag::PaintEnigmaSolved, true);
    audio->Clear();
    Show();
    EXPECT_TRUE(audio->IsPlaying("au_fire_loop"));
    EXPECT_EQ(audio->Count("play", "vo_fireplace"), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Hide();

    // Once the riddle is solved the fire is out for good.
    flags->SetFlag(Flag::FireplaceEnigmaSolved, true);
    audio->Clear();
    Show();
    EXPECT_FALSE(staging->IsFireOn());
    EXPECT_EQ(audio->Count("play", "au_fire_loop"), 0);
}

TEST_F(FireplaceEventsTest, HidingTheFireplaceNeverStopsASoundThatTookOverItsEndedVoice) {
    Hide();
    Show();
    // The line ends and its source goes back to the pool, where another sound takes it.
    Advance(1);
    ASSERT_FALSE(audio->IsPlaying("vo_fireplace"));
    auto& bell = engine::Assets::Create<engine::AudioClip>("sfx_bell", 3);
    other->PlayClipFX(&bell, false);
    ASSERT_TRUE(audio->IsPlaying("sfx_bell"));

    Hide();
    EXPECT_FALSE(audio->IsPlaying("au_fire_loop"));
    EXPECT_TRUE(audio->IsPlaying("sfx_bell"));
}

}  // namespace

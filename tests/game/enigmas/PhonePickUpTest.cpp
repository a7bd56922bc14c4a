/*
 * Checks what happens when an animator leaves its pick-up state: if the PathECompleted flag is
 * set, a voice clip in the current language plays and the animator's speed is held at 0 until the
 * clip is over. Build makes the clips, the state machine and the scene, then clears the recorded
 * sounds and the log; HangUp fires the transition that sets the behaviour off. From there the
 * tests advance time and watch the speed and the recorded sounds.
 */
#include "game/enigmas/PhonePickUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/testing.h"
#include "game/gameplay/FlagsManager.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/game/audio/AudioRig.h"

namespace {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip;

class PhonePickUpTest : public engine::testing::RuntimeTest {
  protected:
    // The chosen language and its file outlive the scene, so they are removed here to keep them
    // from reaching other tests.
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        if (!languageFile.empty()) {
            std::filesystem::remove(languageFile);
            languageFile.clear();
        }
        RuntimeTest::TearDown();
    }

    // A language file of one entry, so that the language loads as itself.
    void WriteLanguage(Lang lang) {
        const std::filesystem::path folder =
            std::filesystem::path(engine::Application::streamingAssetsPath()) / "Localization";
        std::filesystem::create_directories(folder);
        languageFile = folder / (std::string(ToString(lang)) + ".csv");
        // A file that is already there is used as it is. Emptying the path keeps TearDown from
        // deleting a file this test did not write.
        if (std::filesystem::exists(languageFile)) {
            languageFile.clear();
            return;
        }
        std::ofstream(languageFile) << "\"PhoneText\",\"Le telephone\"\n";
    }

    void Build(bool pathECompleted, std::optional<Lang> lang, bool player = true) {
        audio = &engine::RecordingAudioOutput::Install();
        auto& voice = engine::Assets::Create<LocalizedAudioClip>("Phone Voice");
        voice._en = &engine::Assets::Create<engine::AudioClip>("Voice EN", 0.5f);
        voice._fr = &engine::Assets::Create<engine::AudioClip>("Voice FR", 0.75f);
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Phone");
        controller.AddTrigger("HangUp");
        // The behaviour sits on PickUp, so it is the exit to Idle that the tests observe.
        controller.AddState("PickUp")
            .AddStateMachineBehaviour<PhonePickUp>(&voice)
            .AddTransition("Idle")
            .When("HangUp");
        controller.AddState("Idle");
        if (lang) {
            WriteLanguage(*lang);
            // Stored before the scene loads, so that the choice is in place when the localization
            // manager is created.
            engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(*lang));
        }
        LoadScene("Orlith - Phone", [&] {
            Tarvix::Lumora::Audio::testing::BuildAudioRig();
            auto& flags = engine::Entity::Create("Flags Manager").AddComponent<FlagsManager>();
            flags.flagsDictionary[FlagsManager::Flag::PathECompleted] = pathECompleted;
            if (lang) {
                engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>();
            }
            auto& phone = engine::Entity::Create("Phone");
            animator = &phone.AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = &controller;
            // A speed other than 1 shows that the old value is put back and not a fixed default.
            animator->speed = 1.5f;
            if (player) {
                phone.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            }
        });
        // The language table finishes loading.
        Frames(4);
        if (lang) {
            const LocalizationManager* manager = LocalizationManager::Instance();
            ASSERT_NE(manager, nullptr);
            // Makes sure that the wanted language is really in use; otherwise a wrong clip could
            // come from the setup.
            EXPECT_EQ(manager->CurrentGameLang(), *lang);
        }
        audio->Clear();
        log.Clear();
    }
    void HangUp() {
        animator->SetTrigger("HangUp");
        // One frame is enough for the transition, and the clip starts within it, so the waiting
        // times in the tests count from the end of this call.
        Tick();
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    }

    engine::RecordingAudioOutput* audio = nullptr;
    engine::Animator* animator = nullptr;
    std::filesystem::path languageFile;
};

TEST_F(PhonePickUpTest, AfterTheLastLetterLeavingThePickUpHoldsTheAnimationForTheVoiceMessage) {
    struct Case {
        std::optional<Lang> lang;
        std::string clip;
        double length;
    };
    // Without a localization manager the English clip is used.
    ForEachCase({Case{std::nullopt, "Voice EN", 0.5}, Case{Lang::en, "Voice EN", 0.5},
                 Case{Lang::fr, "Voice FR", 0.75}},
                [&](const Case& c) {
                    Build(true, c.lang);
                    HangUp();
                    EXPECT_EQ(audio->Summary(), std::vector<std::string>{"play:" + c.clip});
                    EXPECT_EQ(animator->speed, 0.0f);
                    // Stops one frame of 1/64 s short of the clip's end. For 0.5 s that is 31 of
                    // 32 frames with the animation still held; the single Tick that follows
                    // completes the clip and releases it.
                    Advance(c.length - 1.0 / 64.0);
                    EXPECT_EQ(animator->speed, 0.0f) << c.clip;
                    Tick();
                    EXPECT_EQ(animator->speed, 1.5f) << c.clip;
                });
}

// Losing the phone's marker during the message hides the handset and ends the wait: the handset
// gets its speed back at once instead of staying frozen for the rest of the game.
TEST_F(PhonePickUpTest, TheHandsetGetsItsSpeedBackWhenItIsHiddenDuringTheMessage) {
    struct Case {
        const char* name;
        bool parent;  // the marker above the phone is hidden, not the phone itself
    };
    ForEachCase({Case{"the phone", false}, Case{"its marker", true}}, [&](const Case& c) {
        Build(true, std::nullopt);
        engine::Entity& marker = engine::Entity::Create("Marker 7 - Phone");
        // The marker becomes the phone's parent only after Build, so hiding it reaches the
        // animator through the hierarchy while the phone's own active state is unchanged.
        animator->entity().transform().SetParent(&marker.transform(), false);
        HangUp();
        ASSERT_EQ(animator->speed, 0.0f);
        // Half of the 0.5 s clip, so the wait is still running when the object is hidden.
        Advance(0.25);
        (c.parent ? marker : animator->entity()).SetActive(false);
        // No frame runs between hiding and this check, so the speed has to come back as part of
        // the deactivation.
        EXPECT_EQ(animator->speed, 1.5f) << c.name;
        Advance(1.0);
        (c.parent ? marker : animator->entity()).SetActive(true);
        // By now more than the clip's length has passed, and showing the handset again must not
        // take up the old wait or freeze it once more.
        Advance(1.0);
        EXPECT_EQ(animator->speed, 1.5f) << c.name;
    });
}

TEST_F(PhonePickUpTest, BeforeTheLastLetterLeavingThePickUpPlaysNothing) {
    // The player and the voice are both present, so the flag alone accounts for the silence.
    Build(false, std::nullopt);
    HangUp();
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(animator->speed, 1.5f);
}

TEST_F(PhonePickUpTest, WithoutAnAudioPlayerTheHandsetGoesOn) {
    // The flag is set, so a message is due but nothing can play it. The speed must stay at 1.5,
    // because without a clip there would be no end to wait for.
    Build(true, std::nullopt, false);
    HangUp();
    EXPECT_TRUE(audio->events().empty());
    EXPECT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Warning),
        std::vector<std::string>{"[PhonePickUp] No audio player or voice message: the handset goes on."});
}

}  // namespace

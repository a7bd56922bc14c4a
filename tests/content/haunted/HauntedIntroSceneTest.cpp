/*
 * Checks the intro from the menu button to the loaded game, once watched to the end and once
 * skipped. The watched run follows the splash, the music, the narrated film on the first card and
 * the change to the second card. Entities are looked up by name as time advances, so an entity
 * that is not up counts as not found. Both runs must end in the main scene.
 */
#include "content/haunted/HauntedIntroScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/testing.h"
#include "engine/video/VideoPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/cinematics/VideoCardWithAdditionalAudioTrack.h"
#include "tests/content/haunted/HauntedRig.h"

namespace haunted_testing {
namespace {

using lumora::session::SessionRunner;

class HauntedIntroSceneTest : public HauntedTest {
  protected:
    // Starts from a fresh boot and returns with the intro as the active scene. It returns void
    // because GoogleTest's ASSERT macros need that.
    void EnterIntro() {
        BootToMenu();
        ASSERT_EQ(Play("tap PlayIntroButton\n"
                       "until scene \"Haunted - Intro\" within 5\n"),
                  SessionRunner::Outcome::Passed)
            << failure;
    }

    // Which of the intro's cards is up now ("" for none).
    static std::string CardShown() {
        // The cards are tried in order, so Card1 would win if both were up.
        for (const char* card : {"Card1", "Card2"}) {
            if (engine::Entity::Find(card) != nullptr) {
                return card;
            }
        }
        return "";
    }
};

TEST_F(HauntedIntroSceneTest, TheIntroShowsItsSplashThenTheNarratedFilmAndTheLastCardAndLoadsTheGame) {
    EnterIntro();
    ASSERT_NE(engine::Entity::Find("IntroSplash"), nullptr);
    EXPECT_EQ(CardShown(), "");
    engine::AudioSource& music = Live(Live(Tarvix::Lumora::Audio::AudioManager::Instance()).SourceAmbient());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop);
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name, "mus_haunted_intro");

    // No card was up while the splash showed, so Card1 must appear within two seconds and the
    // splash must be gone by then.
    ASSERT_TRUE(Until([] { return CardShown() == "Card1"; }, 2));
    EXPECT_EQ(engine::Entity::Find("IntroSplash"), nullptr) << "the splash goes when the cards come";
    auto& film = Live(Live(engine::Entity::Find("Card1")).GetComponent<VideoCardWithAdditionalAudioTrack>());
    engine::AudioSource& narration = Live(film._audioSource.Get());
    EXPECT_TRUE(narration.isPlaying());
    ASSERT_NE(narration.clip, nullptr);
    EXPECT_EQ(narration.clip->name, "vo_haunted_intro_en");
    // The film is fitted to the narration that goes with it.
    engine::VideoPlayer& player = Live(film.Player());
    // Guards the division below. The expected speed is 24 divided by the narration's length, so a
    // 30 second narration would need 0.8 and a 20 second one 1.2.
    ASSERT_GT(narration.clip->length, 0.0f);
    EXPECT_NEAR(player.playbackSpeed, 24.0 / narration.clip->length, 1e-3);
    EXPECT_EQ(Live(Live(engine::Entity::Find("Card1Subtitle")).GetComponent<engine::Text>()).text,
              "A storm, a broken-down car, a mansion with its lights on. The door was open...");

    // Starts with the card already up, which also keeps back() valid on the first call.
    std::vector<std::string> shown{"Card1"};
    ASSERT_TRUE(Until(
        [&] {
            // The condition doubles as a recorder: it notes a card when it differs from the last
            // one noted and skips moments with no card. Going back to Card1 would give three
            // entries and fail the comparison below.
            const std::string card = CardShown();
            if (!card.empty() && card != shown.back()) {
                shown.push_back(card);
            }
            return engine::SceneManager::GetActiveScene().name() != "Haunted - Intro";
        },
        60));
    EXPECT_EQ(shown, (std::vector<std::string>{"Card1", "Card2"}));
    ASSERT_EQ(Play("until scene \"Haunted - MainScene\" within 20\n"), SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

TEST_F(HauntedIntroSceneTest, TheSkipButtonGoesStraightToTheGame) {
    EnterIntro();
    ASSERT_EQ(Play("wait 2\n"
                   "expect text IntroSkipButtonText \"Skip\"\n"
                   "tap IntroSkipButton\n"
                   "until scene \"LoadingScreen\" within 1\n"
                   "until scene \"Haunted - MainScene\" within 20\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    // The intro must be unloaded, not merely left inactive beside the game.
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Haunted - Intro").IsValid());
}

}  // namespace
}  // namespace haunted_testing

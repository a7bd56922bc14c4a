/*
 * Tests two letter locks that share one mechanism: a press turns a letter on by one and then
 * checks the word. OpenPainting builds the common view for either puzzle type and leaves the
 * wiring of operations and button fields to a callback. One lock has a fixed word, while the other
 * takes its word from the current language, so its fixture also needs language files and a
 * localization manager. The tests press buttons through simulated input, read the word back from
 * the labels, and follow a right word through standby to the reward and the closing of the view.
 */
#include "game/enigmas/PaintEnigma.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/enigmas/HauntedPaintEnigma.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/game/enigmas/EnigmaRig.h"
#include "tests/game/enigmas/LanguageRig.h"

namespace {

using engine::InputSimulator;
using enigma_testing::Flag;
using Tarvix::Lumora::HauntedPaintEnigma;
using Tarvix::Lumora::PaintEnigma;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;

// A painting lock as its place scene builds it: the letter buttons in a row across the view, each an
// image with a button and a text child, bound to the puzzle's button operations; the answer lamps,
// the indicator and the sounds of the content.
template <class Puzzle>
struct Painting {
    Puzzle* puzzle = nullptr;
    std::vector<engine::Button*> buttons;
    engine::Entity* good = nullptr;
    engine::Entity* bad = nullptr;
    engine::Image* led = nullptr;
    engine::Sprite* green = nullptr;
    // Stays null when the painting is opened without a reward.
    Tarvix::Lumora::Item* reward = nullptr;

    // Reads the word off the labels on screen in button order, so the tests compare what a player
    // would see.
    std::string Letters() const {
        std::string word;
        for (const engine::Button* button : buttons) {
            word += button->GetComponentInChildren<engine::Text>()->text;
        }
        return word;
    }
};

class PaintEnigmaTest : public enigma_testing::PuzzleTest {
  protected:
    // Both locks have the same fields but different classes, hence the template. The bind callback
    // runs once for each letter, with that button's index, to connect what differs: the
    // operations, the button fields and, for the haunted lock, the answer.
    template <class Puzzle>
    Painting<Puzzle> OpenPainting(const std::string& name, const std::string& letters, bool withReward,
                                  const std::function<void(Puzzle&, engine::Button&, std::size_t)>& bind) {
        Painting<Puzzle> painting;
        painting.puzzle = &BuildView<Puzzle>(name, [&](Puzzle& puzzle) {
            engine::Entity& view = puzzle.entity();
            view.GetComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
            puzzle._sceneName = "Orlith - Paint";
            puzzle._buttonSound = &engine::Assets::Create<engine::AudioClip>("sfx_lock_click", 0.01f);
            puzzle._solutionSound = &engine::Assets::Create<engine::AudioClip>("sfx_reward", 1.0f);
            painting.green = &engine::Assets::Create<engine::Sprite>("spr_led_green", 32.0f, 32.0f);
            puzzle._greenLedSprite = painting.green;
            if (withReward) {
                // The name of the view also picks the item, so the two locks hand out different
                // rewards.
                painting.reward = &enigma_testing::MakeReward(name == "PaintEnigma" ? "OldKey" : "LetterA");
                puzzle.reward = painting.reward;
            }
            painting.good = &engine::Entity::Create("PaintGood", &view);
            // Both answer lamps start hidden, so whichever shows later was switched on by a check.
            painting.good->SetActive(false);
            painting.bad = &engine::Entity::Create("PaintBad", &view);
            painting.bad->SetActive(false);
            puzzle._goodAnswer = painting.good;
            puzzle._badAnswer = painting.bad;
            auto& led = engine::Entity::Create("PaintLed", &view);
            led.AddComponent<engine::RectTransform>().anchoredPosition = {0, 600};
            painting.led = &led.AddComponent<engine::Image>();
            // The indicator starts with another sprite, so finding the green one later shows that
            // solving swapped it.
            painting.led->sprite = &engine::Assets::Create<engine::Sprite>("spr_led_red", 32.0f, 32.0f);
            puzzle._solvedIndicator = painting.led;
            const char* names[] = {"PaintButtonOne", "PaintButtonTwo", "PaintButtonThree", "PaintButtonFour"};
            // The starting word decides how many buttons there are: \"DIS\" makes three, \"AAAA\"
            // four. Four is the limit, since there are only four names.
            for (std::size_t i = 0; i < letters.size(); ++i) {
                auto& entity = engine::Entity::Create(names[i], &view);
                auto& rect = entity.AddComponent<engine::RectTransform>();
                // For four letters the centres are -375, -125, 125 and 375. With a width of 200
                // that leaves gaps of 50, so a tap on one button cannot land on its neighbour.
                rect.anchoredPosition = {-375.0f + 250.0f * static_cast<float>(i), 0};
                rect.sizeDelta = {200, 200};
                entity.AddComponent<engine::CanvasRenderer>();
                entity.AddComponent<engine::Image>();
                auto& button = entity.AddComponent<engine::Button>();
                auto& label = engine::Entity::Create("Letter", &entity);
                label.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
                label.AddComponent<engine::Text>().text = std::string(1, letters[i]);
                bind(puzzle, button, i);
                painting.buttons.push_back(&button);
            }
        });
        game.flags->SetFlag(Flag::InEnigma, true);
        painting.puzzle->entity().SetActive(true);
        Tick();
        log.Clear();
        game.audio->Clear();
        return painting;
    }

    Painting<PaintEnigma> OpenOrlithPainting(bool withReward = true) {
        BuildGame();
        return OpenPainting<PaintEnigma>(
            "PaintEnigma", "DIS", withReward, [](PaintEnigma& puzzle, engine::Button& button, std::size_t i) {
                // Pointers to the member functions, indexed like the buttons, so the puzzle runs
                // its own operation for each position.
                void (PaintEnigma::*const operations[])() = {
                    &PaintEnigma::OnButtonOne, &PaintEnigma::OnButtonTwo, &PaintEnigma::OnButtonThree};
                button.onClick.AddPersistentListener(&puzzle, operations[i]);
                // This order has to match the operations above: the puzzle's first button field
                // must name the button that calls OnButtonOne, and so on.
                engine::Ref<engine::Button>* fields[] = {&puzzle._buttonOne, &puzzle._buttonTwo,
                                                         &puzzle._buttonThree};
                *fields[i] = &button;
            });
    }

    // The Haunted painting with a localization manager that has loaded `lang`, and the answers of
    // the content.
    Painting<HauntedPaintEnigma> OpenHauntedPainting(Lang lang) {
        // The language files must exist before the manager is made, because it loads the chosen
        // language from them.
        EXPECT_TRUE(languages.Write(Lang::en, {{"PaintGoodAnswer", "Well done"}}));
        EXPECT_TRUE(languages.Write(Lang::de, {{"PaintGoodAnswer", "Gut gemacht"}}));
        BuildGame(enigma_testing::Surroundings{.level = ARLevel::Haunted});
        localization = &enigma_testing::LanguageFiles::MakeManager(lang);
        Tick();
        auto& answers = engine::Assets::Create<LocalizedStringData>("HauntedPaintSolution");
        // Presses only lead through A to Z, so an answer must consist of four such capitals to be
        // reachable on four buttons.
        answers._en = "MOON";
        answers._de = "MOND";
        answers._fr = "LUNE";
        answers._it = "LUNA";
        answers._es = "LUNA";
        answers._ko = "MOON";
        answers._jp = "MOON";
        answers._cn = "MOON";
        return OpenPainting<HauntedPaintEnigma>(
            "HauntedPaintEnigma", "AAAA", true,
            [&answers](HauntedPaintEnigma& puzzle, engine::Button& button, std::size_t i) {
                void (HauntedPaintEnigma::*const operations[])() = {
                    &HauntedPaintEnigma::OnButtonOne, &HauntedPaintEnigma::OnButtonTwo,
                    &HauntedPaintEnigma::OnButtonThree, &HauntedPaintEnigma::OnButtonFour};
                // Set again with each of the four buttons, which does no harm as it is the same
                // asset each time.
                puzzle._solution = &answers;
                button.onClick.AddPersistentListener(&puzzle, operations[i]);
                engine::Ref<engine::Button>* fields[] = {&puzzle._buttonOne, &puzzle._buttonTwo,
                                                         &puzzle._buttonThree, &puzzle._buttonFour};
                *fields[i] = &button;
            });
    }

    // Taps the button `times` times, one tap after the other, and lets every tap land.
    void Press(engine::Button* button, int times) {
        for (int i = 0; i < times; ++i) {
            // ASSERT_TRUE returns from Press alone; the calling test is marked as failed but
            // carries on.
            ASSERT_TRUE(InputSimulator::Tap(button->entity()));
        }
        // A tap takes kTapFrames frames to play out, so three taps need three times as many before
        // the labels can be read.
        Frames(InputSimulator::kTapFrames * times);
    }

    enigma_testing::LanguageFiles languages;
    // Filled in by OpenHauntedPainting and null in the tests of the other lock, which needs no
    // language.
    LocalizationManager* localization = nullptr;
};

TEST_F(PaintEnigmaTest, LettersCycleThroughTheAlphabetAndAnythingElseBecomesZ) {
    struct Case {
        char16_t from;
        char16_t to;
    };
    // The cases fit one rule: add one to the code, then pull the result into A to Z. Above Z it
    // becomes A, so '[' and 'a' give A; below A it becomes Z, so '?' and '1' give Z. '@' sits just
    // before 'A' and reaches it by the plain step.
    for (const Case& c : {Case{u'A', u'B'}, Case{u'D', u'E'}, Case{u'Y', u'Z'}, Case{u'Z', u'A'},
                          Case{u'a', u'A'}, Case{u'[', u'A'}, Case{u'@', u'A'}, Case{u'?', u'Z'},
                          Case{u' ', u'Z'}, Case{u'1', u'Z'}, Case{u'\u00C9', u'A'}}) {
        // The message prints the code number, which identifies the character even where it is hard
        // to show.
        EXPECT_EQ(PaintEnigma::NextCharacter(c.from), c.to) << static_cast<int>(c.from);
        EXPECT_EQ(HauntedPaintEnigma::NextCharacter(c.from), c.to) << static_cast<int>(c.from);
    }
}

TEST_F(PaintEnigmaTest, TheOrlithLockOpensOnThePressThatSpellsElvAndGivesTheKey) {
    Painting<PaintEnigma> painting = OpenOrlithPainting();
    ASSERT_EQ(painting.Letters(), "DIS");

    // The last letter first: every press checks, and a wrong word shows the bad answer.
    Press(painting.buttons[2], 3);
    // S turns to T, U and V in three presses.
    EXPECT_EQ(painting.Letters(), "DIV");
    EXPECT_TRUE(painting.bad->activeSelf());
    EXPECT_FALSE(painting.good->activeSelf());
    Press(painting.buttons[0], 1);
    Press(painting.buttons[1], 2);
    EXPECT_EQ(painting.Letters(), "EKV");
    EXPECT_FALSE(painting.puzzle->IsStandedBy());
    // Three presses on the last letter, one on the first and two on the second make six clicks:
    // wrong words click as well.
    EXPECT_EQ(game.audio->Count("play", "sfx_lock_click"), 6);

    // The press that completes the word solves it: the lamp turns green, the bad answer goes.
    Press(painting.buttons[1], 1);
    // K turns to L, the last step missing from the word.
    EXPECT_EQ(painting.Letters(), "ELV");
    EXPECT_TRUE(painting.good->activeSelf());
    EXPECT_FALSE(painting.bad->activeSelf());
    EXPECT_EQ(painting.led->sprite.Get(), painting.green);
    EXPECT_TRUE(painting.puzzle->IsStandedBy());

    // Presses during the cool-down change nothing and make no sound.
    Press(painting.buttons[0], 2);
    EXPECT_EQ(painting.Letters(), "ELV");
    // Six clicks plus the one that solved the lock. The two presses during the cool-down add none.
    EXPECT_EQ(game.audio->Count("play", "sfx_lock_click"), 7);
    EXPECT_TRUE(painting.puzzle->entity().activeSelf());
    // The flag belongs to resolving, not to finding the word, so it is still clear during the
    // cool-down.
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::PaintEnigmaSolved));

    Advance(1.25);
    EXPECT_FALSE(painting.puzzle->entity().activeSelf());
    EXPECT_TRUE(painting.puzzle->IsResolved());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::PaintEnigmaSolved));
    EXPECT_EQ(game.ui->ShownItem(), painting.reward);
    EXPECT_EQ(game.audio->Count("play", "sfx_reward"), 1);
    EXPECT_TRUE(game.tracker->IsEnabled());
}

TEST_F(PaintEnigmaTest, WithoutARewardTheRightWordNeverClosesTheLock) {
    Painting<PaintEnigma> painting = OpenOrlithPainting(false);
    Press(painting.buttons[0], 1);
    Press(painting.buttons[1], 3);
    Press(painting.buttons[2], 3);
    ASSERT_EQ(painting.Letters(), "ELV");
    EXPECT_TRUE(painting.good->activeSelf());
    // Well beyond the 1.25 s in which the lock with a reward closes, so this one has not merely
    // been slow.
    Advance(3);
    EXPECT_TRUE(painting.puzzle->entity().activeSelf());
    EXPECT_FALSE(painting.puzzle->IsResolved());
    // Not being on standby is what keeps the letters turning, as the press below relies on.
    EXPECT_FALSE(painting.puzzle->IsStandedBy());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::PaintEnigmaSolved));
    EXPECT_EQ(game.audio->Count("play", "sfx_reward"), 0);

    // Leaving the word and coming back to it checks again, and shows the bad answer in between.
    Press(painting.buttons[2], 1);
    // V turns to W, so the word is wrong again. The bad lamp comes on without the good one going
    // off, and both are lit together.
    EXPECT_TRUE(painting.bad->activeSelf());
    EXPECT_TRUE(painting.good->activeSelf()) << "a wrong word leaves the good answer as it was";
}

TEST_F(PaintEnigmaTest, TheHauntedLockWantsTheAnswerOfTheCurrentLanguage) {
    Painting<HauntedPaintEnigma> painting = OpenHauntedPainting(Lang::en);
    // MOND is 12, 14, 13, 3 presses from AAAA: the German answer is wrong in English.
    Press(painting.buttons[0], 12);
    Press(painting.buttons[1], 14);
    Press(painting.buttons[2], 13);
    Press(painting.buttons[3], 3);
    // The word is complete and still refused, because the check compares it with the English
    // answer, MOON.
    EXPECT_EQ(painting.Letters(), "MOND");
    EXPECT_TRUE(painting.bad->activeSelf());
    EXPECT_FALSE(painting.puzzle->IsStandedBy());

    // In German the next check takes MOND: a full turn of the fourth letter comes back to it.
    localization->ChangeLanguage("de");
    Tick();
    Press(painting.buttons[3], 25);
    // From D, 25 presses run through E to Z and on to C, one short of the full turn of 26. MOND
    // does not come up on the way, so no press in between could solve the lock.
    EXPECT_EQ(painting.Letters(), "MONC");
    EXPECT_TRUE(painting.bad->activeSelf());
    // MOND was already on the buttons when the language changed, yet the lock is still open to
    // presses: a check follows a press, not a change of language.
    EXPECT_FALSE(painting.puzzle->IsStandedBy());
    Press(painting.buttons[3], 1);
    EXPECT_EQ(painting.Letters(), "MOND");
    EXPECT_TRUE(painting.puzzle->IsStandedBy());
    EXPECT_TRUE(painting.good->activeSelf());
    EXPECT_FALSE(painting.bad->activeSelf());
    EXPECT_EQ(painting.led->sprite.Get(), painting.green);

    Advance(1.25);
    EXPECT_FALSE(painting.puzzle->entity().activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), painting.reward);
    EXPECT_EQ(game.audio->Count("play", "sfx_reward"), 1);
    // The closing and the reward work as on the other lock, but this flag must stay untouched.
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::PaintEnigmaSolved)) << "only the Orlith painting sets it";
}

}  // namespace

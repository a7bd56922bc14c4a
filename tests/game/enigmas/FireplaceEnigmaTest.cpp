/*
 * Plays the fireplace riddle through simulated taps and typing and checks how answers are
 * accepted, rejected and matched to the game's language. OpenRiddle writes the language files,
 * starts the game and its localization, builds the view and shows it, in that order. Answer then
 * types into the field and taps the button, whose listener runs CheckSolution on the puzzle. A
 * wrong answer leaves the riddle open for another try, while a right one starts a cool-down after
 * which the puzzle closes and the solved flag is set.
 */
#include "game/enigmas/FireplaceEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/EnigmaRig.h"
#include "tests/game/enigmas/LanguageRig.h"

namespace {

using engine::InputSimulator;
using enigma_testing::Flag;
using enigma_testing::Lang;
using enigma_testing::LocalizationManager;
using Tarvix::Lumora::FireplaceEnigma;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedTextListData;

// The riddle view of the Orlith fireplace as its place scene builds it: the riddle, the tips shown
// once solved, the answer lamps, the answer field and the validation button bound to the puzzle.
struct Riddle {
    // The pointers stay null until OpenRiddle fills them. They refer to entities and components of
    // the running scene and own nothing, so a Riddle must not be used after another one has been
    // opened.
    FireplaceEnigma* puzzle = nullptr;
    engine::InputField* input = nullptr;
    engine::Entity* validate = nullptr;
    engine::Entity* charade = nullptr;
    engine::Entity* tips = nullptr;
    engine::Entity* good = nullptr;
    engine::Entity* bad = nullptr;
};

class FireplaceEnigmaTest : public enigma_testing::PuzzleTest {
  protected:
    // Used for the field and the button, the two elements that get tapped, which therefore need a
    // size and a place. The texts and lamps are bare entities because the tests read just their
    // active state.
    static engine::Entity& UiElement(const std::string& name, engine::Entity& parent, engine::Vector2 at,
                                     engine::Vector2 size) {
        auto& entity = engine::Entity::Create(name, &parent);
        auto& rect = entity.AddComponent<engine::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        entity.AddComponent<engine::CanvasRenderer>();
        entity.AddComponent<engine::Image>();
        return entity;
    }

    // Answers are whole phrases in capitals, because the puzzle turns the typed text into capitals
    // before comparing. "a clock" becomes "A CLOCK" and matches the second English entry; a form
    // with an article needs an entry of its own.
    static LocalizedTextListData& Answers() {
        auto& answers = engine::Assets::Create<LocalizedTextListData>("FireplaceSolutions");
        answers._en = {"CLOCK", "A CLOCK", "THE CLOCK"};
        answers._de = {"UHR", "DIE UHR", "EINE UHR", "STANDUHR", "WANDUHR"};
        answers._fr = {"HORLOGE", "UNE HORLOGE", "L'HORLOGE", "PENDULE", "LA PENDULE"};
        answers._it = {"OROLOGIO", "UN OROLOGIO", "L'OROLOGIO"};
        answers._es = {"RELOJ", "UN RELOJ", "EL RELOJ"};
        answers._ko = {"시계"};
        answers._jp = {"時計", "とけい", "トケイ"};
        answers._cn = {"钟", "时钟", "钟表", "座钟"};
        return answers;
    }

    Riddle OpenRiddle(Lang lang = Lang::en) {
        // The files must exist before the localization manager is made below. These are the three
        // languages the tests open the riddle in, so a case in a further language needs its file
        // added here.
        for (Lang written : {Lang::en, Lang::fr, Lang::jp}) {
            EXPECT_TRUE(languages.Write(written, {{"FireplaceCharade", "?"}}));
        }
        BuildGame();
        localization = &enigma_testing::LanguageFiles::MakeManager(lang);
        Tick();
        Riddle riddle;
        // The callback fills riddle by reference while the view is being built; the puzzle pointer
        // is assigned afterwards, when BuildView returns.
        riddle.puzzle = &BuildView<FireplaceEnigma>("FireplaceEnigma", [&](FireplaceEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            view.GetComponent<engine::RectTransform>()->sizeDelta = {1080, 1920};
            puzzle._sceneName = "Orlith - Fireplace";
            puzzle._solutions = &Answers();
            auto& voice = engine::Assets::Create<Tarvix::Lumora::Audio::SimpleAudio>("vo_fireplace_answer");
            // The clip's name differs from the sound's, and plays are recorded under the clip's
            // name. Tests must therefore count "vo_fireplace_answer clip".
            voice.clip = &engine::Assets::Create<engine::AudioClip>("vo_fireplace_answer clip", 0.01f);
            puzzle._voiceAnswer = &voice;
            puzzle._error = &engine::Assets::Create<engine::AudioClip>("sfx_fire_hiss", 0.01f);
            puzzle._solutionSound = &engine::Assets::Create<engine::AudioClip>("sfx_fire_out", 0.01f);

            riddle.charade = &engine::Entity::Create("CharadeText", &view);
            riddle.tips = &engine::Entity::Create("TipsText", &view);
            // Tips and both lamps start hidden while the charade stays visible, so a later change
            // in their state can be put down to an answer.
            riddle.tips->SetActive(false);
            riddle.good = &engine::Entity::Create("FireplaceGood", &view);
            riddle.good->SetActive(false);
            riddle.bad = &engine::Entity::Create("FireplaceBad", &view);
            riddle.bad->SetActive(false);
            puzzle._charade = riddle.charade;
            puzzle._tips = riddle.tips;
            puzzle._goodAnswer = riddle.good;
            puzzle._badAnswer = riddle.bad;

            engine::Entity& field = UiElement("AnswerInput", view, {0, 0}, {800, 120});
            riddle.input = &field.AddComponent<engine::InputField>();
            auto& shown = engine::Entity::Create("Text", &field);
            shown.AddComponent<engine::RectTransform>().sizeDelta = {780, 100};
            riddle.input->textComponent = &shown.AddComponent<engine::Text>();
            puzzle._inputField = riddle.input;

            riddle.validate = &UiElement("FireplaceValidateButton", view, {0, -300}, {300, 120});
            // Tapping the button is what submits an answer; typing alone updates the puzzle's
            // string but judges nothing.
            riddle.validate->AddComponent<engine::Button>().onClick.AddPersistentListener(
                &puzzle, &FireplaceEnigma::CheckSolution);
        });
        // The flag is set by hand because the view is shown directly here. Solving must clear it
        // again, which would prove nothing if it had never been set.
        game.flags->SetFlag(Flag::InEnigma, true);
        riddle.puzzle->entity().SetActive(true);
        Tick();
        // Cleared after the view is shown, so that counts in the tests start with the first
        // answer.
        log.Clear();
        game.audio->Clear();
        return riddle;
    }

    void Tap(engine::Entity& entity) {
        ASSERT_TRUE(InputSimulator::Tap(entity));
        Frames(InputSimulator::kTapFrames);
    }

    // Taps the field, types `text` on the keyboard, then taps the validation button.
    void Answer(const Riddle& riddle, const std::string& text) {
        // The tap gives the field the focus that typing needs. The frame after typing lets the
        // puzzle take over the text before the button is pressed.
        Tap(riddle.input->entity());
        InputSimulator::TypeText(text);
        Tick();
        Tap(*riddle.validate);
    }

    enigma_testing::LanguageFiles languages;
    // Set by each OpenRiddle call to the manager of the game it has just built.
    LocalizationManager* localization = nullptr;
};

TEST_F(FireplaceEnigmaTest, AnAcceptedAnswerTypedInLowerCaseSolvesTheRiddle) {
    Riddle riddle = OpenRiddle();
    Tap(riddle.input->entity());
    InputSimulator::TypeText("a clock");
    Tick();
    // The puzzle follows the typing before validation, already in capitals.
    EXPECT_EQ(riddle.puzzle->ActualString(), "A CLOCK");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "A CLOCK"));
    Tap(*riddle.validate);

    EXPECT_EQ(game.audio->Count("play", "vo_fireplace_answer clip"), 1);
    EXPECT_TRUE(riddle.tips->activeSelf());
    EXPECT_FALSE(riddle.charade->activeSelf());
    EXPECT_TRUE(riddle.good->activeSelf());
    EXPECT_FALSE(riddle.bad->activeSelf());
    EXPECT_FALSE(riddle.input->interactable);
    // An accepted answer shows the tips and locks the field at once, but the solved flag waits for
    // the cool-down.
    EXPECT_TRUE(riddle.puzzle->IsStandedBy());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::FireplaceEnigmaSolved));

    Advance(1.25);
    EXPECT_FALSE(riddle.puzzle->entity().activeSelf());
    EXPECT_TRUE(riddle.puzzle->IsResolved());
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::FireplaceEnigmaSolved));
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    // The sound of the fire going out belongs to the end of the cool-down, not to the moment the
    // answer is accepted.
    EXPECT_EQ(game.audio->Count("play", "sfx_fire_out"), 1);
    EXPECT_EQ(game.audio->Count("play", "sfx_fire_hiss"), 0);
    // The bar shows the fireplace's own hint for a solved fireplace, not the unknown-input text.
    EXPECT_EQ(game.barText->text, "FireplaceText2");
    EXPECT_TRUE(game.tracker->IsEnabled());
    EXPECT_EQ(game.ui->ShownItem(), nullptr) << "the riddle has no reward: the letter lies in the ashes";
}

TEST_F(FireplaceEnigmaTest, AWrongOrEmptyAnswerIsRejectedWithTheErrorSound) {
    Riddle riddle = OpenRiddle();
    Answer(riddle, "watch");
    EXPECT_EQ(game.audio->Count("play", "sfx_fire_hiss"), 1);
    EXPECT_TRUE(riddle.bad->activeSelf());
    // A rejected answer empties both the field and the puzzle's string, so the next attempt does
    // not begin with "watch" still in it.
    EXPECT_EQ(riddle.input->text(), "");
    EXPECT_EQ(riddle.puzzle->ActualString(), "");
    EXPECT_FALSE(riddle.puzzle->IsStandedBy());
    EXPECT_TRUE(riddle.charade->activeSelf());

    // Validating the empty field: the error again, and the field stays empty.
    Tap(*riddle.validate);
    EXPECT_EQ(game.audio->Count("play", "sfx_fire_hiss"), 2);
    EXPECT_EQ(riddle.input->text(), "");

    // An answer of another language is wrong too; the English one then still works.
    Answer(riddle, "horloge");
    // "HORLOGE" is in the French list, but the game runs in English, so this is the third
    // rejection after "watch" and the empty field.
    EXPECT_EQ(game.audio->Count("play", "sfx_fire_hiss"), 3);
    Answer(riddle, "the clock");
    EXPECT_TRUE(riddle.puzzle->IsStandedBy());
    // The lamp lit by the earlier errors must go out, otherwise both lamps would show.
    EXPECT_FALSE(riddle.bad->activeSelf());
    EXPECT_TRUE(riddle.good->activeSelf());
}

TEST_F(FireplaceEnigmaTest, TheAnswersFollowTheLanguageAccentsAndScriptsIncluded) {
    struct Case {
        Lang lang;
        std::string typed;
    };
    // "l'horloge" has to match "L'HORLOGE", apostrophe included. The Japanese words have no upper
    // case and must come through the conversion unchanged.
    ForEachCase(
        {Case{Lang::fr, "l'horloge"}, Case{Lang::jp, "とけい"}, Case{Lang::jp, "時計"}}, [&](const Case& c) {
            SCOPED_TRACE(c.typed);
            Riddle riddle = OpenRiddle(c.lang);
            // Checked first, because a rejected "clock" means something only if the game really
            // left English.
            ASSERT_EQ(localization->CurrentGameLang(), c.lang);
            Answer(riddle, "clock");
            EXPECT_FALSE(riddle.puzzle->IsStandedBy()) << "the English answer is not French or Japanese";
            Answer(riddle, c.typed);
            EXPECT_TRUE(riddle.puzzle->IsStandedBy());
            Advance(1.25);
            EXPECT_TRUE(game.flags->IsFlagSet(Flag::FireplaceEnigmaSolved));
        });
}

}  // namespace

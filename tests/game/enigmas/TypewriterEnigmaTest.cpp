/*
 * Plays the typewriter puzzle in its Latin and its Korean form by tapping the keys of a view built
 * here, and checks the answer field, the sounds and the reward. OpenTypewriter sets up the
 * language first, then builds the view, turns to the keyboard page and clears what was recorded;
 * Type then taps one key per character. Latin text is compared once it has the length of the
 * solution, while Korean keys are first joined into syllables and a text that reaches the length
 * limit is dropped. The language choice and its file live outside the scene, so TearDown removes
 * them.
 */
#include "game/enigmas/TypewriterEnigma.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/enigmas/TypewriterNextBtn.h"
#include "game/localisation/LocalizationManager.h"
#include "tests/game/enigmas/ViewRig.h"

namespace {

using enigma_testing::Flag;
using Tarvix::Lumora::Enigmas::TypewriterEnigma;
using Tarvix::Lumora::Enigmas::TypewriterKey;
using Tarvix::Lumora::Enigmas::Typewriter::TypewriterKoreanKeyboardKeyLogic;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;
using Tarvix::Lumora::Tools::Localisation::Data::CharacterMatch;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedCharData;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;

// The keyboard of both scenarios: key i gives the i-th letter A..Z, or the i-th Korean jamo.
const std::u16string kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Has to stay as long as kLatin, 26 units, because one index reads both: key 0 is A and ㄱ, key 25
// is Z and ㅆ.
const std::u16string kJamo = u"ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣㄲㅆ";

// Holds one solution in both languages. The Korean word is also split into its two syllables, each
// with the keys that make it, such as 울 from ㅇ, ㅜ and ㄹ.
struct Word {
    std::string latin;
    std::string korean;
    std::pair<std::string, std::string> first;   // {syllable, keys}
    std::pair<std::string, std::string> second;  // {syllable, keys}
};

// Orlith's word.
const Word kMirror = {"MIRROR", "거울", {"거", "ㄱㅓ"}, {"울", "ㅇㅜㄹ"}};

struct Typewriter {
    TypewriterEnigma* puzzle = nullptr;
    // Each key is entered twice, under its English and its Korean character, so Type works for
    // both.
    std::map<char16_t, TypewriterKey*> keys;
    engine::Text* answer = nullptr;
    engine::Entity* instructions = nullptr;
    engine::Entity* keyboard = nullptr;
    engine::Entity* next = nullptr;
    engine::Entity* back = nullptr;
    engine::Entity* deleteKey = nullptr;
    Tarvix::Lumora::Item* reward = nullptr;
};

// The UTF-16 code units of a UTF-8 text of the basic plane.
std::u16string Units(const std::string& text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the sequence: below 0x80 one byte, below 0xE0 two,
        // otherwise three.
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        char32_t c = length == 1 ? byte : length == 2 ? (byte & 0x1F) : (byte & 0x0F);
        for (int k = 1; k < length; ++k) {
            // Each following byte adds six bits. For ㄱ, bytes E3 84 B1, c goes from 0x3 to 0xC4
            // and then to 0x3131.
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        units.push_back(static_cast<char16_t>(c));
        i += static_cast<std::size_t>(length);
    }
    return units;
}

class TypewriterEnigmaTest : public enigma_testing::ViewTest {
  protected:
    void TearDown() override {
        // The stored choice would otherwise carry over into the next test.
        engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        // Set just when UseLanguage wrote the file itself, so a file that was there before stays.
        if (!languageFile.empty()) {
            std::filesystem::remove(languageFile);
            languageFile.clear();
        }
        ViewTest::TearDown();
    }

    // Plays in that language: a language file of one entry, the stored choice, the manager.
    void UseLanguage(Lang lang) {
        const std::filesystem::path folder =
            std::filesystem::path(engine::Application::streamingAssetsPath()) / "Localization";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / (std::string(ToString(lang)) + ".csv");
        // In a later case of the same test the file exists already, and languageFile keeps the
        // path noted the first time.
        if (!std::filesystem::exists(file)) {
            languageFile = file;
            std::ofstream(file) << "\"TypewriterText\",\"-\"\n";
        }
        // Stored before the manager is created, so that it finds the choice when it starts.
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(lang));
        Construct([] { engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>(); });
        Frames(3);
    }

    // The typewriter view on its instructions page; `lowerCaseM` makes the M key type 'm'.
    Typewriter OpenTypewriter(std::optional<Lang> lang = std::nullopt, const Word& word = kMirror,
                              bool lowerCaseM = false) {
        BuildGame();
        // Without a language no manager is created, and the solution is then the English word.
        if (lang) {
            UseLanguage(*lang);
        }
        Typewriter typewriter;
        typewriter.puzzle = &BuildView<TypewriterEnigma>("TypewriterEnigma", [&](TypewriterEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Orlith - Typewriter";
            auto& solution = engine::Assets::Create<LocalizedStringData>("Typewriter Word");
            solution._en = word.latin;
            solution._ko = word.korean;
            puzzle._solutionData = &solution;
            auto& first = engine::Assets::Create<CharacterMatch>("Korean First");
            first.character = word.first.first;
            first.match = word.first.second;
            auto& second = engine::Assets::Create<CharacterMatch>("Korean Second");
            second.character = word.second.first;
            second.match = word.second.second;
            puzzle._koreanSolutionFirstCharacter = &first;
            puzzle._koreanSolutionSecondCharacter = &second;
            const auto clip = [](const char* name, float length) {
                return &engine::Assets::Create<engine::AudioClip>(name, length);
            };
            // Each clip has its own name, so the list of started sounds tells what happened: Ding
            // for the right word, Carriage for a wrong one, Jamo for a finished syllable, Reward
            // when the puzzle is resolved.
            puzzle._keySound = clip("Key", 0.03125f);
            puzzle._checkSolution = clip("Ding", 0.5f);
            puzzle._solutionSound = clip("Reward", 0.5f);
            puzzle._error = clip("Carriage", 0.5f);
            puzzle._delete = clip("Delete", 0.25f);
            puzzle._characterValidation = clip("Jamo", 0.03125f);
            typewriter.reward = &enigma_testing::MakeReward("Paper");
            puzzle.reward = typewriter.reward;

            typewriter.instructions = &engine::Entity::Create("InstructionsPage", &view);
            typewriter.instructions->AddComponent<engine::RectTransform>();
            typewriter.keyboard = &engine::Entity::Create("KeyboardPage", &view);
            typewriter.keyboard->AddComponent<engine::RectTransform>();
            auto& next =
                enigma_testing::AddButton(*typewriter.instructions, "TypewriterNextButton", {0, -700}, {});
            next.entity().AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            auto& nextPage = next.entity().AddComponent<TypewriterNextBtn>();
            nextPage._buttonSFX = clip("Page", 0.03125f);
            nextPage._toDisable = typewriter.instructions;
            nextPage._toEnable = typewriter.keyboard;
            typewriter.next = &next.entity();

            for (std::size_t i = 0; i < 26; ++i) {
                auto& keyEntity = engine::Entity::Create(
                    "Key" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), typewriter.keyboard);
                auto& rect = keyEntity.AddComponent<engine::RectTransform>();
                // Seven keys to a row, 150 apart; at 120 wide they do not overlap, so a tap hits
                // one key. Index 8 lands in the second row and second column, at -300, 150.
                rect.anchoredPosition = {-450.0f + 150.0f * static_cast<float>(i % 7),
                                         300.0f - 150.0f * static_cast<float>(i / 7)};
                rect.sizeDelta = {120, 120};
                keyEntity.AddComponent<engine::CanvasRenderer>();
                keyEntity.AddComponent<engine::Image>();
                auto& letter =
                    engine::Assets::Create<LocalizedCharData>("Key Letter " + std::to_string(i + 1));
                for (char16_t* latin : {&letter._en, &letter._de, &letter._fr, &letter._it, &letter._es}) {
                    *latin = kLatin[i];
                }
                if (lowerCaseM && kLatin[i] == u'M') {
                    letter._en = u'm';
                }
                letter._ko = kJamo[i];
                auto& key = keyEntity.AddComponent<TypewriterKey>();
                key._letter = &letter;
                // With lowerCaseM the M key is filed under 'm', and 'M' has no entry.
                typewriter.keys[letter._en] = &key;
                typewriter.keys[letter._ko] = &key;
            }
            auto& field = engine::Entity::Create("AnswerField", typewriter.keyboard);
            field.AddComponent<engine::RectTransform>().anchoredPosition = {0, 600};
            typewriter.answer = &field.AddComponent<engine::Text>();
            puzzle._answerTextField = typewriter.answer;
            // Holds the puzzle's address by value, since the button is tapped long after this
            // builder has returned.
            typewriter.deleteKey =
                &enigma_testing::AddButton(*typewriter.keyboard, "DeleteKey", {400, -700}, [p = &puzzle] {
                     p->Clear();
                 }).entity();
            auto& back =
                enigma_testing::AddButton(*typewriter.keyboard, "TypewriterBackButton", {-400, -700}, {});
            // No sound is set on this button, which the page-turning test relies on.
            auto& backPage = back.entity().AddComponent<TypewriterNextBtn>();
            backPage._toDisable = typewriter.keyboard;
            backPage._toEnable = typewriter.instructions;
            typewriter.back = &back.entity();
            // The view starts on its instructions; the tap on next below switches the pages.
            typewriter.keyboard->SetActive(false);
        });
        game.flags->SetFlag(Flag::InEnigma, true);
        typewriter.puzzle->entity().SetActive(true);
        Tick();
        TapOn(*typewriter.next);
        // Drops the page sound and the logs of opening, so that tests see their own events alone.
        log.Clear();
        game.audio->Clear();
        return typewriter;
    }

    // Taps the keys of the text one after the other.
    void Type(const Typewriter& typewriter, const std::string& text) {
        for (const char16_t c : Units(text)) {
            // at() throws for a character no key gives, which fails the test instead of skipping
            // the tap.
            TapOn(*typewriter.keys.at(c));
        }
    }

    std::filesystem::path languageFile;
};

TEST_F(TypewriterEnigmaTest, TypingTheWordSolvesThePuzzleAndGivesTheTypedPage) {
    Typewriter typewriter = OpenTypewriter();
    EXPECT_FALSE(typewriter.instructions->activeSelf());
    EXPECT_TRUE(typewriter.keyboard->activeSelf());
    EXPECT_EQ(typewriter.puzzle->SolutionLength(), 6);
    EXPECT_EQ(typewriter.puzzle->Keys().size(), 26u);
    Type(typewriter, "MIRRO");
    EXPECT_EQ(typewriter.answer->text, "MIRRO");
    Type(typewriter, "R");
    EXPECT_EQ(typewriter.answer->text, "MIRROR");
    // The ding follows the sixth key: the word is judged at the moment it reaches its full length.
    std::vector<std::string> expected(6, "play:Key");
    expected.push_back("play:Ding");
    EXPECT_EQ(Started(), expected);
    EXPECT_TRUE(typewriter.puzzle->IsStandedBy());

    // Keys and the delete key do nothing during the cool-down.
    game.audio->Clear();
    Type(typewriter, "A");
    TapOn(*typewriter.deleteKey);
    EXPECT_EQ(typewriter.answer->text, "MIRROR");
    EXPECT_TRUE(Started().empty());

    // 1.25 s outlasts the cool-down; the reward sound plays at its end and not together with the
    // ding.
    Advance(1.25);
    EXPECT_TRUE(typewriter.puzzle->IsResolved());
    EXPECT_FALSE(typewriter.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_EQ(game.ui->ShownItem(), typewriter.reward);
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Reward"});
}

TEST_F(TypewriterEnigmaTest, AWrongWordIsClearedAtItsLengthAndTheDeleteKeyEmptiesTheField) {
    // The shown text is what is left in the field. It is empty after a rejection as well as after
    // the delete key; the sounds tell the two apart.
    struct Case {
        std::string name;
        std::string typed;
        bool deleteAfter;
        std::string shown;
        std::vector<std::string> sounds;
        bool lowerCaseM = false;
    };
    const std::vector<std::string> five(5, "play:Key");
    std::vector<std::string> sixWrong(6, "play:Key");
    sixWrong.push_back("play:Carriage");
    const std::vector<Case> cases = {
        {"five right letters and a wrong sixth", "MIRROX", false, "", sixWrong},
        {"a wrong first letter is only known at the end", "XIRROR", false, "", sixWrong},
        {"five letters wait for the sixth", "MIRRO", false, "MIRRO", five},
        {"three letters, then the delete key",
         "MIR",
         true,
         "",
         {"play:Key", "play:Key", "play:Key", "play:Delete"}},
        {"the delete key on an empty field is silent", "", true, "", {}},
        {"the comparison is case-sensitive", "MIRROR", false, "", sixWrong, true},
    };
    ForEachCase(cases, [&](const Case& c) {
        Typewriter typewriter = OpenTypewriter(std::nullopt, kMirror, c.lowerCaseM);
        // The text starts with 'm' since that is where the map holds the key. The other five
        // letters are right, so the rejection comes from the case of one letter.
        Type(typewriter, c.lowerCaseM ? "mIRROR" : c.typed);
        if (c.deleteAfter) {
            TapOn(*typewriter.deleteKey);
        }
        EXPECT_EQ(typewriter.answer->text, c.shown) << c.name;
        EXPECT_EQ(typewriter.puzzle->PlayerAnswer(), c.shown) << c.name;
        EXPECT_EQ(Started(), c.sounds) << c.name;
        EXPECT_FALSE(typewriter.puzzle->IsStandedBy()) << c.name;
    });
}

TEST_F(TypewriterEnigmaTest, TheTypedTextSurvivesHidingTheViewAndThePagesTurn) {
    Typewriter typewriter = OpenTypewriter();
    Type(typewriter, "MIR");
    TapOn(*typewriter.back);
    EXPECT_TRUE(typewriter.instructions->activeSelf());
    EXPECT_FALSE(typewriter.keyboard->activeSelf());
    // The view is left on the instructions page and comes back on it, so next must be tapped
    // before typing.
    typewriter.puzzle->QuitEnigma();
    EXPECT_FALSE(typewriter.puzzle->entity().activeSelf());
    typewriter.puzzle->entity().SetActive(true);
    Tick();
    TapOn(*typewriter.next);
    EXPECT_EQ(game.audio->Count("play", "Page"), 1) << "the back button is silent";
    // MIR from before and ROR from now make the word, six letters in two visits.
    Type(typewriter, "ROR");
    EXPECT_EQ(typewriter.answer->text, "MIRROR");
    EXPECT_TRUE(typewriter.puzzle->IsStandedBy());
}

TEST_F(TypewriterEnigmaTest, InKoreanTheKeysOfEachSyllableComposeItAndTheTwoSyllablesSolve) {
    Typewriter typewriter = OpenTypewriter(Lang::ko);
    EXPECT_EQ(typewriter.puzzle->Solution(), "거울");
    // The limit is one more than the keys of the longest syllable: 3 + 1 = 4.
    EXPECT_EQ(typewriter.puzzle->SolutionLength(), 4) << "the longest syllable takes three keys";
    Type(typewriter, "ㄱ");
    EXPECT_EQ(typewriter.answer->text, "ㄱ");
    Type(typewriter, "ㅓ");
    EXPECT_EQ(typewriter.answer->text, "거");
    // The key sounds first, then the syllable it completed.
    EXPECT_EQ(Started(), (std::vector<std::string>{"play:Key", "play:Key", "play:Jamo"}));
    Type(typewriter, "ㅇㅜ");
    EXPECT_EQ(typewriter.answer->text, "거ㅇㅜ");
    // Joining has to happen before the length check: 거 and three loose keys would make four
    // characters, the limit, but ㅇㅜㄹ becomes 울 and the text has two.
    Type(typewriter, "ㄹ");
    EXPECT_EQ(typewriter.answer->text, "거울");
    EXPECT_EQ(game.audio->Count("play", "Jamo"), 2);
    EXPECT_EQ(game.audio->Count("play", "Ding"), 1);
    EXPECT_TRUE(typewriter.puzzle->IsStandedBy());
    Advance(1.25);
    EXPECT_TRUE(typewriter.puzzle->IsResolved());
    EXPECT_EQ(game.ui->ShownItem(), typewriter.reward);
}

TEST_F(TypewriterEnigmaTest, InKoreanOnlyTheExactKeySequencesCompose) {
    // A first syllable of three keys and a second of two: four characters are rejected.
    const Word word = {"-", "령유", {"령", "ㄹㅕㅇ"}, {"유", "ㅇㅠ"}};
    // The jamo field counts the syllables joined; rejected tells whether the wrong-word sound was
    // played.
    struct Case {
        std::string name;
        std::string typed;
        std::string shown;
        int jamo;
        bool rejected;
    };
    // Length is counted in shown characters, not in keys. 령 counts as one, so ㄱㅏ after it makes
    // three and waits, and ㅎ makes four and clears the field; the last case takes five keys but
    // ends at two characters.
    const std::vector<Case> cases = {
        {"the three keys of the first syllable make it", "ㄹㅕㅇ", "령", 1, false},
        {"two keys that are not the second syllable wait", "ㄹㅕㅇㄱㅏ", "령ㄱㅏ", 1, false},
        {"a third such key reaches four characters", "ㄹㅕㅇㄱㅏㅎ", "", 1, true},
        {"four wrong keys at the start", "ㄱㅏㄴㅏ", "", 0, true},
        {"three wrong keys wait", "ㄹㅕㄴ", "ㄹㅕㄴ", 0, false},
        {"the keys of the second syllable alone do not compose", "ㅇㅠ", "ㅇㅠ", 0, false},
        {"other jamo never combine", "ㄴㅏ", "ㄴㅏ", 0, false},
        {"the second syllable's keys make it after the first", "ㄹㅕㅇㅇㅠ", "령유", 2, false},
    };
    ForEachCase(cases, [&](const Case& c) {
        Typewriter typewriter = OpenTypewriter(Lang::ko, word);
        EXPECT_EQ(typewriter.puzzle->SolutionLength(), 4) << c.name;
        Type(typewriter, c.typed);
        EXPECT_EQ(typewriter.answer->text, c.shown) << c.name;
        EXPECT_EQ(game.audio->Count("play", "Jamo"), c.jamo) << c.name;
        EXPECT_EQ(game.audio->Count("play", "Carriage"), c.rejected ? 1 : 0) << c.name;
    });
}

TEST_F(TypewriterEnigmaTest, KeysAfterBothKoreanSyllablesChangeNothingUntilCleared) {
    // Here the two-key syllable is first and the three-key one second, the reverse of the case
    // table above.
    auto& first = engine::Assets::Create<CharacterMatch>("First");
    first.character = "유";
    first.match = "ㅇㅠ";
    auto& second = engine::Assets::Create<CharacterMatch>("Second");
    second.character = "령";
    second.match = "ㄹㅕㅇ";
    // Runs the syllable logic by itself, without view or sounds. OnKeyPressed returns the whole
    // text so far, so the last result is the full answer.
    TypewriterKoreanKeyboardKeyLogic logic(&first, &second);
    std::string answer;
    for (const char16_t key : Units("ㅇㅠㄹㅕㅇ")) {
        answer = logic.OnKeyPressed(key);
    }
    EXPECT_EQ(answer, "유령");
    EXPECT_TRUE(logic.SecondCharacterFound());
    EXPECT_EQ(logic.OnKeyPressed(u'ㄱ'), "유령");
    // Clear forgets the found syllables too, so ㅇ and ㅠ compose the first one again.
    logic.Clear();
    EXPECT_FALSE(logic.FirstCharacterFound());
    EXPECT_EQ(logic.OnKeyPressed(u'ㅇ'), "ㅇ");
    EXPECT_EQ(logic.OnKeyPressed(u'ㅠ'), "유");
}

TEST_F(TypewriterEnigmaTest, ASecondTypewriterGivesWayToTheFirst) {
    Typewriter typewriter = OpenTypewriter();
    TypewriterEnigma* second = nullptr;
    Construct([&] { second = &engine::Entity::Create("Other Typewriter").AddComponent<TypewriterEnigma>(); });
    Tick();
    EXPECT_EQ(TypewriterEnigma::Instance(), typewriter.puzzle);
    // The entity stays and just its component is gone, so it is looked up through the entity; the
    // pointer in second must not be followed any more.
    EXPECT_EQ(engine::Entity::Find("Other Typewriter")->GetComponent<TypewriterEnigma>(), nullptr);
    (void)second;
}

}  // namespace

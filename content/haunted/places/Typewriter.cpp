// "Haunted - Typewriter": a sheet asks for the name of what walks these halls; typing it (GHOST in
// English) gives the old key, which falls from the carriage.

#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <unicode/unistr.h>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/enigmas/TypewriterEnigma.h"
#include "game/enigmas/TypewriterKey.h"
#include "game/enigmas/TypewriterNextBtn.h"
#include "game/localisation/CharacterMatch.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::haunted {

namespace {

namespace data = Tarvix::Lumora::Tools::Localisation::Data;
using Tarvix::Lumora::Enigmas::TypewriterEnigma;
using Tarvix::Lumora::Enigmas::TypewriterKey;

// The 26 keys' characters per language (the Latin ones are A..Z, upper case).
constexpr std::string_view kKorean = "ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣㄲㅆ";
// Position in the string decides the key, so these must stay at 26 characters in step with A..Z.
// The answer ゆうれい uses indexes 24, 2, 25 and 1; dropping one of those kana would leave the word
// impossible to type.
constexpr std::string_view kJapanese = "あいうえおかがきくけこさしすせそたちつてとなにみゆれ";
// The answer 幽灵 sits at indexes 2 and 3, so Key03 and Key04 spell it.
constexpr std::string_view kChinese = "镜子幽灵月光夜门钟火水木书心血影风雨花梦鬼魂手眼星日";

// Decodes the UTF-8 table to UTF-16 before indexing, because each of these characters takes three
// bytes and a byte index would land inside one. A single char16_t is enough since the tables use
// characters that fit one UTF-16 unit; a character outside that range would be cut in half.
// KeyOf(kKorean, 7) gives ㅇ.
char16_t KeyOf(std::string_view keys, int index) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(keys.data(), keys.size()));
    return text.charAt(index);
}

// Builds the letter one key types, in all eight languages. The index counts from 0 but the asset
// name from 1: index 6 makes "TypewriterKey07" with G for the Latin languages, ㅅ, か and 夜.
data::LocalizedCharData& KeyLetter(int index) {
    auto& letter =
        engine::Assets::Create<data::LocalizedCharData>(fmt::format("TypewriterKey{:02d}", index + 1));
    // A to Z are consecutive in UTF-16, so the offset from A is the letter, for an index from 0 to
    // 25.
    const auto latin = static_cast<char16_t>(u'A' + index);
    letter._en = letter._de = letter._fr = letter._it = letter._es = latin;
    letter._ko = KeyOf(kKorean, index);
    letter._jp = KeyOf(kJapanese, index);
    letter._cn = KeyOf(kChinese, index);
    return letter;
}

// The answer in each language. Whatever is put here has to be spelled with characters from that
// language's keys above; Korean is the exception, as its keys hold single jamo and the two
// syllables are spelled out through Syllable.
data::LocalizedStringData& HauntedWord() {
    auto& word = engine::Assets::Create<data::LocalizedStringData>("HauntedTypewriterSolution");
    word._en = "GHOST";
    word._de = "GEIST";
    word._fr = "SPECTRE";
    word._it = "SPETTRO";
    word._es = "FANTASMA";
    word._ko = "유령";
    word._jp = "ゆうれい";
    word._cn = "幽灵";
    return word;
}

// Pairs a whole Korean syllable with the run of jamo that composes it, in typing order.
data::CharacterMatch& Syllable(const char* name, const char* character, const char* match) {
    auto& syllable = engine::Assets::Create<data::CharacterMatch>(name);
    syllable.character = character;
    syllable.match = match;
    return syllable;
}

// Makes a button that swaps two pages: `from` is the page to hide and `to` the one to show. No
// click listener is added here; the component on the button's entity holds both pages.
engine::Button& PageButton(const std::string& name, engine::Entity& page, engine::Vector2 at,
                           const std::string& caption, engine::Entity& from, engine::Entity& to) {
    engine::Button& button = MakeButton(name, page, at, {300, 140}, caption);
    auto& turn = button.entity().AddComponent<TypewriterNextBtn>();
    turn._toDisable = &from;
    turn._toEnable = &to;
    return button;
}

}  // namespace

// Builds the prop in the world first, then the full-screen puzzle it opens, with two pages in the
// same view: the instructions and the keyboard.
void BuildTypewriter() {
    engine::Entity& content = BuildPlaceContent("Typewriter", "HauntedTypewriter");
    engine::Entity& machine = Prop("Typewriter", &content, "place_haunted_typewriter", {0, 0, 0},
                                   {0.16f, 0.12f}, {0.15f, 0.15f, 0.17f, 1});
    // The condition list is empty, so a touch opens the view whatever the game's state. The name
    // passed to OpenView is the one the puzzle view is built under just below.
    Touchable(machine, &MakeInteraction("Typewriter click", {{{}, OpenView("TypewriterEnigma")}}), nullptr,
              {0.16f, 0.12f, 0.02f});

    auto built = BuildPuzzleView<TypewriterEnigma>({.puzzle = "TypewriterEnigma",
                                                    .sceneName = "Haunted - Typewriter",
                                                    .closeButton = "TypewriterCloseButton"});
    TypewriterEnigma& typewriter = *built.puzzle;
    engine::Entity& view = *built.view;
    typewriter.reward = &GameItem("OldKey");
    typewriter._solutionData = &HauntedWord();
    // 유 is typed as ㅇ then ㅠ (Key08, Key22), and 령 as ㄹ, ㅕ, ㅇ (Key04, Key18, Key08). These two
    // entries must change together with the Korean answer.
    typewriter._koreanSolutionFirstCharacter = &Syllable("HauntedTypewriterSyllable1", "유", "ㅇㅠ");
    typewriter._koreanSolutionSecondCharacter = &Syllable("HauntedTypewriterSyllable2", "령", "ㄹㅕㅇ");
    typewriter._keySound = &Sound("sfx_key");
    typewriter._checkSolution = &Sound("sfx_ding");
    typewriter._solutionSound = &Sound("sfx_reward");
    typewriter._error = &Sound("sfx_carriage");
    typewriter._delete = &Sound("sfx_delete");
    typewriter._characterValidation = &Sound("sfx_jamo");

    engine::Entity& instructions = engine::Entity::Create("InstructionsPage", &view);
    Stretch(instructions);
    engine::Entity& keyboard = engine::Entity::Create("KeyboardPage", &view);
    Stretch(keyboard);
    Centred(MakeLocalizedLabel("TypewriterPageText", instructions, "HauntedTypewriterPage").entity(),
            {0, 200}, {900, 400});
    PageButton("TypewriterNextButton", instructions, {0, -300}, "TypewriterNext", instructions, keyboard);

    Centred(MakeLocalizedLabel("TypewriterInstruction", keyboard, "TypewriterInstruction").entity(), {0, 600},
            {900, 100});
    engine::Image& paper = MakeImage("AnswerPaper", keyboard, {0.95f, 0.93f, 0.85f, 1}, false);
    Centred(paper.entity(), {0, 430}, {800, 140});
    engine::Text& answer = MakePlainLabel("AnswerField", paper.entity(), "", 72);
    answer.color = {0.1f, 0.1f, 0.1f, 1};
    // The puzzle writes to this label, which starts empty; the paper behind it is decoration.
    typewriter._answerTextField = &answer;
    // Seven keys to a row, 150 apart: Key01 is at (-450, 250), and Key26 (i = 25, column 4, row 3)
    // at (150, -200). That leaves the row at -350 free for the delete and back buttons.
    for (int i = 0; i < 26; ++i) {
        const std::string name = fmt::format("Key{:02d}", i + 1);
        engine::Image& key = MakeImage(name, keyboard, {0.25f, 0.22f, 0.2f, 1});
        Centred(key.entity(),
                {-450.0f + 150.0f * static_cast<float>(i % 7), 250.0f - 150.0f * static_cast<float>(i / 7)},
                {130, 130});
        key.entity().AddComponent<TypewriterKey>()._letter = &KeyLetter(i);
    }
    engine::Button& erase = MakeButton("DeleteKey", keyboard, {300, -350}, {300, 130}, "TypewriterDelete");
    // Deleting is wired straight to the puzzle, since this button carries no letter and so has no
    // TypewriterKey.
    erase.onClick.AddPersistentListener(&typewriter, &TypewriterEnigma::Clear);
    PageButton("TypewriterBackButton", keyboard, {-300, -350}, "TypewriterBack", keyboard, instructions);
    // The view starts on the instructions; the next button brings the keyboard up.
    keyboard.SetActive(false);
}

}  // namespace lumora::content::haunted

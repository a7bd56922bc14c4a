// "Orlith - Typewriter": a sheet in the machine asks for what she fears most; typing it (MIRROR in
// English) gives the typed page, the diary's missing one.

#include <string>
#include <string_view>

#include <fmt/format.h>
#include <unicode/unistr.h>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/core/Asset.h"
#include "game/enigmas/TypewriterEnigma.h"
#include "game/enigmas/TypewriterKey.h"
#include "game/enigmas/TypewriterNextBtn.h"
#include "game/localisation/CharacterMatch.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::orlith {

namespace {

namespace data = Tarvix::Lumora::Tools::Localisation::Data;
using Tarvix::Lumora::Enigmas::TypewriterEnigma;
using Tarvix::Lumora::Enigmas::TypewriterKey;

// What the 26 keys type in the languages that do not use A to Z.
constexpr std::string_view kKoreanKeys = "ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣㄲㅆ";
// Each of these strings needs 26 characters, one for each key, and must contain the characters of
// its language's answer. Here か, が and み are at positions 5, 6 and 23, counted from 0.
constexpr std::string_view kJapaneseKeys = "あいうえおかがきくけこさしすせそたちつてとなにみゆれ";
constexpr std::string_view kChineseKeys = "镜子幽灵月光夜门钟火水木书心血影风雨花梦鬼魂手眼星日";

// Converts to UTF-16 first, because an index into UTF-8 would count bytes, and these characters
// take three each. They all fit in one UTF-16 unit, so unit and character numbers agree. An index
// past the end gives 0xFFFF, not an error.
char16_t NthCharacter(std::string_view keys, int index) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(keys.data(), static_cast<int32_t>(keys.size())))
        .charAt(index);
}

// The index counts from 0 and the asset name from 1: index 0 is OrlithTypewriterKey01 with A,
// index 25 is OrlithTypewriterKey26 with Z. Five languages share the Latin letter; the other three
// take the character at the same position in their own string.
data::LocalizedCharData& KeyCharacter(int index) {
    auto& key =
        engine::Assets::Create<data::LocalizedCharData>(fmt::format("OrlithTypewriterKey{:02d}", index + 1));
    key._en = key._de = key._fr = key._it = key._es = static_cast<char16_t>(u'A' + index);
    key._ko = NthCharacter(kKoreanKeys, index);
    key._jp = NthCharacter(kJapaneseKeys, index);
    key._cn = NthCharacter(kChineseKeys, index);
    return key;
}

// Every word must be typable on the 26 keys, so the Latin ones are in capitals without accents.
// The Korean one is stored as whole syllables, although its keys type single letters; the two
// Syllable assets bridge that.
data::LocalizedStringData& FearedWord() {
    auto& word = engine::Assets::Create<data::LocalizedStringData>("OrlithTypewriterSolution");
    word._en = "MIRROR";
    word._de = "SPIEGEL";
    word._fr = "MIROIR";
    word._it = "SPECCHIO";
    word._es = "ESPEJO";
    word._ko = "거울";
    word._jp = "かがみ";
    word._cn = "镜子";
    return word;
}

data::CharacterMatch& Syllable(const std::string& name, const char* character, const char* match) {
    auto& syllable = engine::Assets::Create<data::CharacterMatch>(name);
    syllable.character = character;
    syllable.match = match;
    return syllable;
}

// A button that turns from one page of the view to the other.
void PageTurn(const std::string& name, engine::Entity& from, engine::Entity& to, engine::Vector2 at,
              const std::string& caption) {
    // The button is a child of the page it leaves, so it disappears with that page. Turning back
    // takes a second button on the other page, with the two pages swapped.
    engine::Button& button = MakeButton(name, from, at, {300, 140}, caption);
    auto& turn = button.entity().AddComponent<TypewriterNextBtn>();
    turn._toDisable = &from;
    turn._toEnable = &to;
}

// Creates both pages before the buttons between them, since each button needs a reference to the
// page it opens. The instructions show first because the keyboard is switched off at the end.
void BuildTypingView() {
    auto built = BuildPuzzleView<TypewriterEnigma>({.puzzle = "TypewriterEnigma",
                                                    .sceneName = "Orlith - Typewriter",
                                                    .closeButton = "TypewriterCloseButton"});
    TypewriterEnigma& machine = *built.puzzle;
    engine::Entity& view = *built.view;
    machine.reward = &GameItem("Paper");
    machine._solutionData = &FearedWord();
    // The first syllable is spelled with two keys and the second with three. Together they must
    // make up the Korean word in FearedWord, in this order.
    machine._koreanSolutionFirstCharacter = &Syllable("OrlithTypewriterSyllable1", "거", "ㄱㅓ");
    machine._koreanSolutionSecondCharacter = &Syllable("OrlithTypewriterSyllable2", "울", "ㅇㅜㄹ");
    machine._keySound = &Sound("sfx_key");
    machine._checkSolution = &Sound("sfx_ding");
    machine._solutionSound = &Sound("sfx_reward");
    machine._error = &Sound("sfx_carriage");
    machine._delete = &Sound("sfx_delete");
    machine._characterValidation = &Sound("sfx_jamo");

    engine::Entity& instructions = engine::Entity::Create("InstructionsPage", &view);
    Stretch(instructions);
    engine::Entity& keyboard = engine::Entity::Create("KeyboardPage", &view);
    Stretch(keyboard);
    Caption("TypewriterPageText", instructions, "OrlithTypewriterPage", {0, 200});
    PageTurn("TypewriterNextButton", instructions, keyboard, {0, -300}, "TypewriterNext");

    Caption("TypewriterInstruction", keyboard, "TypewriterInstruction", {0, 600});
    engine::Image& sheet = MakeImage("TypedSheet", keyboard, {0.95f, 0.93f, 0.85f, 1}, false);
    Centred(sheet.entity(), {0, 430}, {800, 140});
    engine::Text& typed = MakePlainLabel("AnswerField", sheet.entity(), "", 72);
    typed.color = {0.1f, 0.1f, 0.1f, 1};
    machine._answerTextField = &typed;
    // Seven keys to a row, 150 apart. Key13 (i = 12, the letter M) is in column 5 of row 1, at
    // (300, 100). The last row holds five keys and reaches down to -265, just above the back and
    // delete buttons, whose tops are at -280 and -285.
    for (int i = 0; i < 26; ++i) {
        engine::Image& key = MakeImage(fmt::format("Key{:02d}", i + 1), keyboard, {0.25f, 0.22f, 0.2f, 1});
        Centred(key.entity(),
                {-450.0f + 150.0f * static_cast<float>(i % 7), 250.0f - 150.0f * static_cast<float>(i / 7)},
                {130, 130});
        key.entity().AddComponent<TypewriterKey>()._letter = &KeyCharacter(i);
    }
    MakeButton("DeleteKey", keyboard, {300, -350}, {300, 130}, "TypewriterDelete")
        .onClick.AddPersistentListener(&machine, &TypewriterEnigma::Clear);
    PageTurn("TypewriterBackButton", keyboard, instructions, {-300, -350}, "TypewriterBack");
    keyboard.SetActive(false);
}

}  // namespace

// The click has no condition, so the view can be opened at any time. It is found by name, which
// must match the puzzle name used in BuildTypingView.
void BuildTypewriter() {
    engine::Entity& content = BuildPlaceContent("Typewriter", "OrlithTypewriter");
    Touchable(Prop("Typewriter", &content, "place_orlith_typewriter", {0, 0, 0}, {0.16f, 0.12f},
                   {0.12f, 0.12f, 0.14f, 1}),
              &MakeInteraction("Typewriter click", {{{}, OpenView("TypewriterEnigma")}}), nullptr,
              {0.16f, 0.12f, 0.02f});
    BuildTypingView();
}

}  // namespace lumora::content::orlith

/*
 * Builds the typed text one key at a time as UTF-8. The base class holds the text, the global
 * logic appends to it, and the Korean logic also replaces finished key sequences with syllables,
 * in order, tracking its progress in two flags. Callers get the full text back after each key.
 */
#include "game/enigmas/TypewriterKeyboardKeyLogic.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "engine/log/Debug.h"

namespace Tarvix::Lumora::Enigmas::Typewriter {

std::size_t CodePointLength(const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::size_t count = 0;
    // U8_NEXT moves i past a whole sequence, so a three-byte Hangul syllable counts once; an
    // ill-formed sequence also counts as one.
    for (std::int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        ++count;
    }
    return count;
}

void AppendCharacter(std::string& text, char16_t character) {
    // One char16_t cannot hold a surrogate pair, and encoding half of one would make invalid
    // UTF-8.
    const UChar32 c = U16_IS_SURROGATE(character) ? 0xFFFD : static_cast<UChar32>(character);
    std::uint8_t buffer[U8_MAX_LENGTH];
    std::int32_t written = 0;
    U8_APPEND_UNSAFE(buffer, written, c);
    text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
}

void TypewriterKeyboardKeyLogic::Clear() {
    _playerAnswer.clear();
}

std::string TypewriterGlobalKeyboardKeyLogic::OnKeyPressed(char16_t key) {
    AppendCharacter(_playerAnswer, key);
    return _playerAnswer;
}

TypewriterKoreanKeyboardKeyLogic::TypewriterKoreanKeyboardKeyLogic(CharacterMatch* firstCharacter,
                                                                   CharacterMatch* secondCharacter)
    : _firstCharacter(firstCharacter), _secondCharacter(secondCharacter) {}

TypewriterKoreanKeyboardKeyLogic::TypewriterKoreanKeyboardKeyLogic(
    CharacterMatch* firstCharacter, CharacterMatch* secondCharacter, Audio::AudioPlayer* audioPlayer,
    engine::AudioClip* characterCreatedAudioClip)
    : _firstCharacter(firstCharacter),
      _secondCharacter(secondCharacter),
      _characterCreatedAudioClip(characterCreatedAudioClip),
      _audioPlayer(audioPlayer) {}

void TypewriterKoreanKeyboardKeyLogic::PlayComposition() {
    if (_audioPlayer && _characterCreatedAudioClip) {
        _audioPlayer->PlayClipFX(_characterCreatedAudioClip.Get(), false);
    }
}

// The whole text must match, so a wrong key blocks composition until Clear. With sequences "ㄱㅏ"
// and "ㄴㅏ", the text goes "ㄱ", "가", "가ㄴ", "가나"; after that, further keys change nothing.
std::string TypewriterKoreanKeyboardKeyLogic::OnKeyPressed(char16_t key) {
    if (_firstCharacterFound && _secondCharacterFound) {
        return _playerAnswer;
    }
    AppendCharacter(_playerAnswer, key);
    engine::Debug::Log(_playerAnswer);
    if (!_firstCharacterFound && _firstCharacter && _playerAnswer == _firstCharacter->match) {
        PlayComposition();
        _playerAnswer = _firstCharacter->character;
        _firstCharacterFound = true;
    }
    if (_firstCharacterFound && _firstCharacter && _secondCharacter &&
        _playerAnswer == _firstCharacter->character + _secondCharacter->match) {
        PlayComposition();
        _playerAnswer = _firstCharacter->character + _secondCharacter->character;
        _secondCharacterFound = true;
    }
    return _playerAnswer;
}

// The flags must fall with the text: if both stayed set, OnKeyPressed would ignore every key and
// return an empty answer.
void TypewriterKoreanKeyboardKeyLogic::Clear() {
    TypewriterKeyboardKeyLogic::Clear();
    _firstCharacterFound = false;
    _secondCharacterFound = false;
}

}  // namespace Tarvix::Lumora::Enigmas::Typewriter

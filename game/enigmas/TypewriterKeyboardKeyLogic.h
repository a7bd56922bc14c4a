#pragma once
// How the typewriter's keys make the typed text. Every language but Korean appends each key; in
// Korean the exact key sequences of the answer's two syllables turn into those syllables, and
// nothing else combines.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/localisation/CharacterMatch.h"

namespace Tarvix::Lumora::Enigmas::Typewriter {

// The number of Unicode code points of a UTF-8 text.
std::size_t CodePointLength(const std::string& text);
// Appends the character to a UTF-8 text (a lone surrogate half as the replacement character).
void AppendCharacter(std::string& text, char16_t character);

class TypewriterKeyboardKeyLogic {
  public:
    virtual ~TypewriterKeyboardKeyLogic() = default;

    // The typed text after the key.
    virtual std::string OnKeyPressed(char16_t key) = 0;
    virtual void Clear();

    const std::string& PlayerAnswer() const { return _playerAnswer; }

  protected:
    std::string _playerAnswer;
};

class TypewriterGlobalKeyboardKeyLogic : public TypewriterKeyboardKeyLogic {
  public:
    std::string OnKeyPressed(char16_t key) override;
};

class TypewriterKoreanKeyboardKeyLogic : public TypewriterKeyboardKeyLogic {
  public:
    using CharacterMatch = Tools::Localisation::Data::CharacterMatch;

    TypewriterKoreanKeyboardKeyLogic(CharacterMatch* firstCharacter, CharacterMatch* secondCharacter);
    TypewriterKoreanKeyboardKeyLogic(CharacterMatch* firstCharacter, CharacterMatch* secondCharacter,
                                     Audio::AudioPlayer* audioPlayer,
                                     engine::AudioClip* characterCreatedAudioClip);

    std::string OnKeyPressed(char16_t key) override;
    void Clear() override;

    bool FirstCharacterFound() const { return _firstCharacterFound; }
    bool SecondCharacterFound() const { return _secondCharacterFound; }

  private:
    void PlayComposition();

    engine::Ref<CharacterMatch> _firstCharacter;
    engine::Ref<CharacterMatch> _secondCharacter;
    bool _firstCharacterFound = false;
    bool _secondCharacterFound = false;
    engine::Ref<engine::AudioClip> _characterCreatedAudioClip;
    engine::Ref<Audio::AudioPlayer> _audioPlayer;
};

}  // namespace Tarvix::Lumora::Enigmas::Typewriter

#pragma once
// The typewriter: keys type a word shown in the answer field. The word is a localized text fixed
// when the puzzle is created; typing it solves the puzzle, and reaching its length without it
// clears the field with an error sound. The delete key empties the field.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/TypewriterKey.h"
#include "game/enigmas/TypewriterKeyboardKeyLogic.h"
#include "game/localisation/CharacterMatch.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora::Enigmas {

class TypewriterEnigma : public HauntedEnigma {
  public:
    static TypewriterEnigma* Instance() { return _instance.Get(); }

    // The word to type, per language.
    engine::Ref<Tools::Localisation::Data::LocalizedStringData> _solutionData;
    engine::Ref<engine::Text> _answerTextField;
    // The right answer, the reward shown, each key, a wrong answer, the field cleared, a Korean
    // syllable composed.
    engine::Ref<engine::AudioClip> _checkSolution;
    engine::Ref<engine::AudioClip> _solutionSound;
    engine::Ref<engine::AudioClip> _keySound;
    engine::Ref<engine::AudioClip> _error;
    engine::Ref<engine::AudioClip> _delete;
    engine::Ref<engine::AudioClip> _characterValidation;
    // The two syllables of the Korean answer.
    engine::Ref<Tools::Localisation::Data::CharacterMatch> _koreanSolutionFirstCharacter;
    engine::Ref<Tools::Localisation::Data::CharacterMatch> _koreanSolutionSecondCharacter;

    const std::string& Solution() const { return _solution; }
    const std::string& PlayerAnswer() const { return _playerAnswer; }
    std::int32_t SolutionLength() const { return _solutionLength; }
    const std::vector<engine::Ref<TypewriterKey>>& Keys() const { return _keys; }

    // Listens to every key.
    void AddLetter(char16_t letter);
    // The delete key.
    void Clear();
    void ClearPlayerAnswer();
    void CheckSolution() override;
    void Resolve() override;

    using HauntedEnigma::Hide;
    // Switch pages of the view.
    void Hide(engine::Entity* target);
    void Show(engine::Entity* target);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Play(engine::AudioClip* clip);

    static engine::Ref<TypewriterEnigma> _instance;
    static const engine::StaticReset _instanceReset;

    engine::Ref<Audio::AudioPlayer> _audioPlayer;
    std::vector<engine::Ref<TypewriterKey>> _keys;
    std::unique_ptr<Typewriter::TypewriterKeyboardKeyLogic> _keyboardLogic;
    std::string _solution;
    std::string _playerAnswer;
    std::int32_t _solutionLength = 0;
    bool _registered = false;
};

}  // namespace Tarvix::Lumora::Enigmas

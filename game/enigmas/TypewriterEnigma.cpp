/*
 * Collects typed letters into an answer and compares it with the solution for the game's language.
 * Awake picks the keyboard logic and the length limit, OnEnable connects the keys Awake found, and
 * from then on each key event runs through AddLetter, the logic and CheckSolution. The typed text
 * is held both here and inside the logic, so the two must be emptied together.
 */
#include "game/enigmas/TypewriterEnigma.h"

#include <algorithm>

#include "engine/core/StaticReset.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora::Enigmas {

using Tools::Localisation::Lang;
using Tools::Localisation::LocalizationManager;

engine::Ref<TypewriterEnigma> TypewriterEnigma::_instance;
const engine::StaticReset TypewriterEnigma::_instanceReset([] { _instance.Reset(); });

namespace {

// Counts code points, not bytes: "clé" takes four bytes but gives 3, one for each key pressed.
std::int32_t Length(const std::string& text) {
    return static_cast<std::int32_t>(Typewriter::CodePointLength(text));
}

}  // namespace

bool TypewriterEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<TypewriterEnigma> messages{
        {"Clear", &TypewriterEnigma::Clear},
        {"ClearPlayerAnswer", &TypewriterEnigma::ClearPlayerAnswer},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

// A second instance leaves before _registered is set, so its OnEnable and OnDisable skip both the
// base class and the keys.
void TypewriterEnigma::Awake() {
    if (_instance && _instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
    _registered = true;
    HauntedEnigma::Awake();
    for (TypewriterKey* key : GetComponentsInChildren<TypewriterKey>(true)) {
        _keys.emplace_back(key);
    }
    _audioPlayer = GetComponent<Audio::AudioPlayer>();
    const LocalizationManager* localization = LocalizationManager::Instance();
    const Lang lang = localization != nullptr ? localization->CurrentGameLang() : Lang::en;
    _solution = _solutionData ? _solutionData->GetData(lang) : std::string();
    if (lang == Lang::ko) {
        _keyboardLogic = std::make_unique<Typewriter::TypewriterKoreanKeyboardKeyLogic>(
            _koreanSolutionFirstCharacter.Get(), _koreanSolutionSecondCharacter.Get(), _audioPlayer.Get(),
            _characterValidation.Get());
        const std::int32_t first =
            _koreanSolutionFirstCharacter ? Length(_koreanSolutionFirstCharacter->match) : 0;
        const std::int32_t second =
            _koreanSolutionSecondCharacter ? Length(_koreanSolutionSecondCharacter->match) : 0;
        // Leaves room for the composed first syllable plus the second one's keys. With sequences
        // of 3 and 2 keys the limit is 4, so wrong typing is cleared at the fourth character.
        _solutionLength = std::max(first, second) + 1;
    } else {
        _keyboardLogic = std::make_unique<Typewriter::TypewriterGlobalKeyboardKeyLogic>();
        _solutionLength = Length(_solution);
    }
}

// Needs the key list filled by Awake. OnDisable undoes each subscription, so enabling again does
// not connect AddLetter twice.
void TypewriterEnigma::OnEnable() {
    if (!_registered) {
        return;
    }
    HauntedEnigma::OnEnable();
    for (const auto& key : _keys) {
        if (key) {
            key->KeyDownEvent.Add(this, &TypewriterEnigma::AddLetter);
        }
    }
}

void TypewriterEnigma::OnDisable() {
    if (!_registered) {
        return;
    }
    HauntedEnigma::OnDisable();
    for (const auto& key : _keys) {
        if (key) {
            key->KeyDownEvent.Remove(this, &TypewriterEnigma::AddLetter);
        }
    }
}

void TypewriterEnigma::Play(engine::AudioClip* clip) {
    if (_audioPlayer) {
        _audioPlayer->Play(clip, Audio::AudioManager::SongType::FX, false);
    }
}

void TypewriterEnigma::AddLetter(char16_t letter) {
    if (isResolved || isStandedBy || !_keyboardLogic) {
        return;
    }
    Play(_keySound.Get());
    // The logic returns the whole text, not just the new letter, since a Korean key may turn the
    // earlier ones into a syllable.
    _playerAnswer = _keyboardLogic->OnKeyPressed(letter);
    if (_answerTextField) {
        _answerTextField->text = _playerAnswer;
    }
    CheckSolution();
}

void TypewriterEnigma::CheckSolution() {
    // Equality is tested first because outside Korean a right answer also reaches the limit: the
    // fifth key of a five-letter word would otherwise count as an error.
    if (_playerAnswer == _solution) {
        Play(_checkSolution.Get());
        StartRoutine(ResolveCooldownCoroutine());
    } else if (Length(_playerAnswer) >= _solutionLength) {
        Play(_error.Get());
        ClearPlayerAnswer();
    }
}

// Empties the logic's copy too; otherwise the next key would bring the old text back.
void TypewriterEnigma::ClearPlayerAnswer() {
    _playerAnswer.clear();
    if (_keyboardLogic) {
        _keyboardLogic->Clear();
    }
    if (_answerTextField) {
        _answerTextField->text = _playerAnswer;
    }
}

void TypewriterEnigma::Clear() {
    if (isResolved || isStandedBy || _playerAnswer.empty()) {
        return;
    }
    Play(_delete.Get());
    ClearPlayerAnswer();
}

void TypewriterEnigma::Resolve() {
    if (!isStandedBy) {
        isResolved = true;
    }
    Hide();
    // Without an inventory or a reward, the puzzle closes with no reward sound and no
    // collected-item screen.
    if (_inventory && reward) {
        Play(_solutionSound.Get());
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
    }
}

void TypewriterEnigma::Hide(engine::Entity* target) {
    if (target != nullptr) {
        target->SetActive(false);
    }
}

void TypewriterEnigma::Show(engine::Entity* target) {
    if (target != nullptr) {
        target->SetActive(true);
    }
}

}  // namespace Tarvix::Lumora::Enigmas

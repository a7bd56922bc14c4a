/*
 * Carries each click through Press, which moves one button's letter on and then has CheckSolution
 * compare the whole row with the answer. Clicks can arrive by name through ReceiveMessage, whose
 * table leads to the four handlers. A match starts the cooldown routine, which lights the
 * indicator before it awaits the base class's routine. Resolve is the separate step that hides the
 * view, shows the reward and marks the enigma resolved.
 */
#include "game/enigmas/HauntedPaintEnigma.h"

#include "engine/log/Debug.h"
#include "game/enigmas/LetterLock.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

bool HauntedPaintEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<HauntedPaintEnigma> messages{
        {"OnButtonOne", &HauntedPaintEnigma::OnButtonOne},
        {"OnButtonTwo", &HauntedPaintEnigma::OnButtonTwo},
        {"OnButtonThree", &HauntedPaintEnigma::OnButtonThree},
        {"OnButtonFour", &HauntedPaintEnigma::OnButtonFour},
    };
    // The base class is asked only when this table did not handle the message.
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void HauntedPaintEnigma::Awake() {
    HauntedEnigma::Awake();
    _player = GetComponent<Audio::AudioPlayer>();
}

void HauntedPaintEnigma::OnButtonOne() {
    Press(_buttonOne);
}
void HauntedPaintEnigma::OnButtonTwo() {
    Press(_buttonTwo);
}
void HauntedPaintEnigma::OnButtonThree() {
    Press(_buttonThree);
}
void HauntedPaintEnigma::OnButtonFour() {
    Press(_buttonFour);
}

char16_t HauntedPaintEnigma::NextCharacter(char16_t c) {
    return LetterLock::NextCharacter(c);
}

void HauntedPaintEnigma::Press(const engine::Ref<engine::Button>& button) {
    // Presses change nothing while isStandedBy is set, so neither the letter nor the sound reacts.
    if (!button || isStandedBy) {
        return;
    }
    if (_player) {
        _player->PlayClipFX(_buttonSound.Get(), false);
    }
    // The new letter must be shown before the check, because CheckSolution reads the word back
    // from the buttons' texts. With C, A, T, S shown, pressing the first button checks DATS.
    LetterLock::ShowLetter(*button, NextCharacter(LetterLock::LetterOf(*button)));
    CheckSolution();
}

void HauntedPaintEnigma::CheckSolution() {
    const auto* localization = Tools::Localisation::LocalizationManager::Instance();
    if (!_solution || localization == nullptr) {
        engine::Debug::LogWarning(
            "[HauntedPaintEnigma] No answer or localization manager: the word is not checked.", this);
        return;
    }
    if (LetterLock::Word({_buttonOne, _buttonTwo, _buttonThree, _buttonFour}) ==
        _solution->GetData(localization->CurrentGameLang())) {
        if (_goodAnswer) {
            _goodAnswer->SetActive(true);
        }
        // The bad answer may still be showing from an earlier wrong word, and only a match turns
        // it off.
        if (_badAnswer) {
            _badAnswer->SetActive(false);
        }
        StartRoutine(ResolveCooldownCoroutine());
    } else if (_badAnswer) {
        _badAnswer->SetActive(true);
    }
}

engine::Routine HauntedPaintEnigma::ResolveCooldownCoroutine() {
    if (_solvedIndicator && _greenLedSprite) {
        _solvedIndicator->sprite = _greenLedSprite;
    }
    co_await HauntedEnigma::ResolveCooldownCoroutine();
}

void HauntedPaintEnigma::Resolve() {
    // Without a reward the enigma stays unresolved and the base Resolve is not reached either.
    if (isResolved || !reward) {
        return;
    }
    Hide();
    if (_inventory && reward) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        if (_player) {
            _player->PlayClipFX(_solutionSound.Get(), false);
        }
        isResolved = true;
    }
    HauntedEnigma::Resolve();
}

}  // namespace Tarvix::Lumora

/*
 * Advances one letter per press and checks the three letters as a word after each one. The
 * buttons' own texts hold the entry, with no copy kept here: Press writes the next letter there
 * and CheckSolution reads all three back. A match starts the cooldown routine, and Resolve hands
 * out the reward, sets the flag and passes on to the base.
 */
#include "game/enigmas/PaintEnigma.h"

#include "game/enigmas/LetterLock.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

bool PaintEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<PaintEnigma> messages{
        {"OnButtonOne", &PaintEnigma::OnButtonOne},
        {"OnButtonTwo", &PaintEnigma::OnButtonTwo},
        {"OnButtonThree", &PaintEnigma::OnButtonThree},
    };
    // The base is asked only when the table has no handler for the message.
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void PaintEnigma::Awake() {
    HauntedEnigma::Awake();
    _player = GetComponent<Audio::AudioPlayer>();
}

void PaintEnigma::OnButtonOne() {
    Press(_buttonOne);
}
void PaintEnigma::OnButtonTwo() {
    Press(_buttonTwo);
}
void PaintEnigma::OnButtonThree() {
    Press(_buttonThree);
}

char16_t PaintEnigma::NextCharacter(char16_t c) {
    return LetterLock::NextCharacter(c);
}

void PaintEnigma::Press(const engine::Ref<engine::Button>& button) {
    if (!button || isStandedBy) {
        return;
    }
    if (_player) {
        _player->PlayClipFX(_buttonSound.Get(), false);
    }
    LetterLock::ShowLetter(*button, NextCharacter(LetterLock::LetterOf(*button)));
    CheckSolution();
}

void PaintEnigma::CheckSolution() {
    // Order counts: E, L, V matches the default answer, E, V, L does not.
    if (LetterLock::Word({_buttonOne, _buttonTwo, _buttonThree}) == _solution) {
        if (_goodAnswer) {
            _goodAnswer->SetActive(true);
        }
        if (_badAnswer) {
            _badAnswer->SetActive(false);
        }
        StartRoutine(ResolveCooldownCoroutine());
    } else if (_badAnswer) {
        // Shown for each wrong word, so also on the way to the right one.
        _badAnswer->SetActive(true);
    }
}

engine::Routine PaintEnigma::ResolveCooldownCoroutine() {
    // The indicator changes before the base's cooldown begins; awaiting that routine makes this
    // one last as long as it does.
    if (_solvedIndicator && _greenLedSprite) {
        _solvedIndicator->sprite = _greenLedSprite;
    }
    co_await HauntedEnigma::ResolveCooldownCoroutine();
}

void PaintEnigma::Resolve() {
    if (isResolved || !reward) {
        return;
    }
    Hide();
    if (_inventory && reward) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        if (FlagsManager* flags = FlagsManager::Instance()) {
            flags->SetFlag(FlagsManager::Flag::PaintEnigmaSolved, true);
        }
        if (_player) {
            _player->PlayClipFX(_solutionSound.Get(), false);
        }
        isResolved = true;
    }
    HauntedEnigma::Resolve();
}

}  // namespace Tarvix::Lumora

/*
 * Collects dialed digits and compares them with the number once the lengths agree. The dial raises
 * AddNumberEvent, and AddNumber appends the digit, has the entry checked and redraws the text. A
 * match starts the base's cooldown routine; Resolve hides the view and, on two of the levels,
 * shows the reward.
 */
#include "game/enigmas/PhoneEnigma.h"

#include "engine/core/Entity.h"
#include "game/core/ARLevel.h"
#include "game/enigmas/PhoneInterface.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

bool PhoneEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<PhoneEnigma> messages{
        {"ClearNumbers", &PhoneEnigma::ClearNumbers},
        {"UpdateActualNumberText", &PhoneEnigma::UpdateActualNumberText},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void PhoneEnigma::Awake() {
    HauntedEnigma::Awake();
    // The entry starts empty here; this class's OnEnable leaves it alone, so a half-dialed number
    // is not dropped there.
    actualNumbers.clear();
    if (phone_interface) {
        phone_interface->AddNumberEvent.Add(this, &PhoneEnigma::AddNumber);
    }
    _player = GetComponent<Audio::AudioPlayer>();
}

void PhoneEnigma::OnEnable() {
    // Changing solution while the view is shown has no effect on the check until the view is
    // enabled again.
    actualSolution = solution;
    HauntedEnigma::OnEnable();
}

void PhoneEnigma::AddNumber(E_PHONE_NUMBER_ID id) {
    if (isResolved) {
        return;
    }
    actualNumbers.push_back(id);
    CheckSolution();
    UpdateActualNumberText();
}

void PhoneEnigma::CheckSolution() {
    // With a four-digit number, the first three digits return here; only the fourth has the entry
    // judged.
    if (isResolved || actualNumbers.size() != actualSolution.size()) {
        return;
    }
    for (std::size_t i = 0; i < actualNumbers.size(); ++i) {
        if (actualNumbers[i] != actualSolution[i]) {
            // One wrong digit drops the whole entry, and dialing starts again from the first.
            actualNumbers.clear();
            if (_player) {
                _player->PlayClipFX(_error.Get(), false);
            }
            if (actualNumberText) {
                actualNumberText->text = std::string(actualSolution.size(), '.');
            }
            return;
        }
    }
    for (const auto& effect : particleSystems) {
        if (effect) {
            effect->Play();
        }
    }
    StartRoutine(ResolveCooldownCoroutine());
}

void PhoneEnigma::UpdateActualNumberText() {
    std::string shown;
    for (const E_PHONE_NUMBER_ID id : actualNumbers) {
        shown += PhoneNumberIDToChar(id);
    }
    if (!actualNumberText) {
        return;
    }
    // Blanks keep the length constant: "12" of a four-digit number is shown with two spaces after
    // it.
    if (actualNumbers.size() < solution.size()) {
        shown.append(solution.size() - actualNumbers.size(), ' ');
    }
    actualNumberText->text = shown;
}

void PhoneEnigma::ClearNumbers() {
    if (isResolved) {
        return;
    }
    actualNumbers.clear();
    UpdateActualNumberText();
}

void PhoneEnigma::Resolve() {
    // Solved once: a second call gives nothing more.
    if (isResolved) {
        return;
    }
    if (!isStandedBy) {
        // From here on AddNumber, ClearNumbers and CheckSolution return at once, so the dialed
        // number stays as it is.
        isResolved = true;
    }
    Hide();
    QuitEnigma();
    if (_inventory && reward && (level == ARLevel::Haunted || level == ARLevel::Orlith)) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        if (_player) {
            // _solution is the success sound; the number to dial is solution.
            _player->PlayClipFX(_solution.Get(), false);
        }
    }
}

char PhoneEnigma::PhoneNumberIDToChar(E_PHONE_NUMBER_ID id) {
    // Without a default label, compilers that warn about unhandled enumerators can point out a
    // dial value added without a character.
    switch (id) {
        case E_PHONE_NUMBER_ID::N0:
            return '0';
        case E_PHONE_NUMBER_ID::N1:
            return '1';
        case E_PHONE_NUMBER_ID::N2:
            return '2';
        case E_PHONE_NUMBER_ID::N3:
            return '3';
        case E_PHONE_NUMBER_ID::N4:
            return '4';
        case E_PHONE_NUMBER_ID::N5:
            return '5';
        case E_PHONE_NUMBER_ID::N6:
            return '6';
        case E_PHONE_NUMBER_ID::N7:
            return '7';
        case E_PHONE_NUMBER_ID::N8:
            return '8';
        case E_PHONE_NUMBER_ID::N9:
            return '9';
        case E_PHONE_NUMBER_ID::NSTAR:
            return '*';
        case E_PHONE_NUMBER_ID::NDIESE:
            return '#';
    }
    return '0';
}

}  // namespace Tarvix::Lumora

/*
 * Moves two independent hands over twelve positions and compares them with the time to unlock
 * after every move. The four button messages all go through Step, which redraws both needles and
 * then calls CheckSolution. The minute hand passing from 11 to 0 does not advance the hour.
 * Resolve runs its effects once, guarded by isResolved.
 */
#include "game/enigmas/ClockEnigma.h"

#include "engine/core/Transform.h"
#include "game/ui/UiManager.h"

bool ClockEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<ClockEnigma> messages{
        {"IncreaseHour", &ClockEnigma::IncreaseHour},
        {"IncreaseMinute", &ClockEnigma::IncreaseMinute},
        {"DecreaseHour", &ClockEnigma::DecreaseHour},
        {"DecreaseMinute", &ClockEnigma::DecreaseMinute},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void ClockEnigma::Awake() {
    HauntedEnigma::Awake();
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    // Overrides any configured value: twelve positions at -30 degrees make one full turn.
    ratioDegree = -30;
}

void ClockEnigma::IncreaseHour() {
    Step(hour, 1);
}

void ClockEnigma::IncreaseMinute() {
    Step(minute, 1);
}

void ClockEnigma::DecreaseHour() {
    Step(hour, -1);
}

void ClockEnigma::DecreaseMinute() {
    Step(minute, -1);
}

void ClockEnigma::Step(int& position, int delta) {
    if (isStandedBy) {
        return;
    }
    if (_player) {
        _player->PlayClipFX(_clockSound.Get(), false);
    }
    // The added kPositions keeps the result in 0 to 11, since % keeps the sign in C++: from 0, a
    // step of -1 gives -1, then 11; from 11, a step of +1 gives 0.
    position = ((position + delta) % kPositions + kPositions) % kPositions;
    SetNeedles();
    CheckSolution();
}

void ClockEnigma::SetNeedles() {
    if (hourNeedle) {
        hourNeedle->transform().SetLocalEulerAngles({0, 0, ratioDegree * static_cast<float>(hour)});
    }
    if (minuteNeedle) {
        minuteNeedle->transform().SetLocalEulerAngles({0, 0, ratioDegree * static_cast<float>(minute)});
    }
}

void ClockEnigma::CheckSolution() {
    if (hour == hourToUnlock && minute == minuteToUnlock) {
        StartRoutine(ResolveCooldownCoroutine());
    }
}

void ClockEnigma::Resolve() {
    // CheckSolution does not look at isResolved, so this guard is what stops a repeat.
    if (isResolved) {
        return;
    }
    isResolved = true;
    Hide();
    // Without both an inventory and a reward, the success sound and the swap of faces are skipped
    // too.
    if (_inventory && reward) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        if (_player) {
            _player->PlayClipFX(_solution.Get(), false);
        }
        if (_timeNotSetup) {
            _timeNotSetup->SetActive(false);
        }
        if (_timeSetup) {
            _timeSetup->SetActive(true);
        }
    }
    HauntedEnigma::Resolve();
}

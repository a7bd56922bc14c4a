/*
 * Listens to the gear slots and checks the whole clock again after each placement. CheckSolution
 * first wants all gears posed, then compares each slot's number with the expected one, and only
 * then starts the resolving cooldown. Resolve sets off the visible and audible effects, records
 * the repair in the flags and leaves the closing of the view to a delayed routine.
 */
#include "game/enigmas/RepairClockEnigma.h"

#include "engine/ui/Image.h"
#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

void RepairClockEnigma::Awake() {
    HauntedEnigma::Awake();
    isResolved = false;
    for (const auto& slot : _gearSlots) {
        if (slot) {
            slot->CheckResolutionEvent.Add(this, &RepairClockEnigma::CheckSolution);
        }
    }
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    if (_hourHint) {
        _hourHint->SetActive(false);
    }
}

void RepairClockEnigma::CheckSolution() {
    if (isResolved) {
        return;
    }
    // This check has to come first: a slot keeps its last number after the gear has left, so
    // numbers alone could match with a gear missing. It also keeps the failure sound silent until
    // all gears are placed.
    for (const auto& gear : _gears) {
        if (!gear || !gear->IsPosed()) {
            return;
        }
    }
    for (const auto& slot : _gearSlots) {
        // The first mismatch decides: slots expecting 1, 2, 3 and holding 1, 3, 2 fail at the
        // second, and the sound plays once.
        if (slot && slot->ActualNumber() != slot->SoluceNumber()) {
            if (_player) {
                _player->PlayClipFX(_failed.Get(), false);
            }
            return;
        }
    }
    // The gears are in: they can no longer be touched.
    for (const auto& gear : _gears) {
        // No null check on the gear is needed here, as the first loop has already returned on an
        // empty reference.
        if (auto* image = gear->GetComponent<engine::Image>()) {
            image->raycastTarget = false;
        }
    }
    StartRoutine(ResolveCooldownCoroutine());
}

void RepairClockEnigma::Resolve() {
    if (_gearsRotation) {
        _gearsRotation->SetBool("Rotate", true);
    }
    if (_hourHint) {
        _hourHint->SetActive(true);
    }
    StartRoutine(HideCoroutine());
    if (_player) {
        _player->PlayClipFX(_solution.Get(), false);
    }
    if (_clockEvents) {
        _clockEvents->SetClockWorking(true);
    }
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(FlagsManager::Flag::ClockRepaired, true);
    }
    HauntedEnigma::Resolve();
}

engine::Routine RepairClockEnigma::HideCoroutine() {
    co_await engine::WaitForSeconds(kHideDelay);
    Hide();
}

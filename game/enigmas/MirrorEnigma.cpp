/*
 * Waits until enough tokens are posed to fill the slots, then compares each slot's number with the
 * expected one. A right arrangement starts the cooldown routine, and Resolve hides the view and
 * updates the story flag.
 */
#include "game/enigmas/MirrorEnigma.h"

#include "game/gameplay/FlagsManager.h"

namespace Tarvix::Lumora {

void MirrorEnigma::Awake() {
    HauntedEnigma::Awake();
    isResolved = false;
    for (const auto& slot : _tokenSlots) {
        if (slot) {
            slot->CheckResolutionEvent.Add(this, &MirrorEnigma::CheckSolution);
        }
    }
    _player = GetComponent<Audio::AudioPlayer>();
}

void MirrorEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
}

void MirrorEnigma::Play(engine::AudioClip* clip) {
    if (_player) {
        _player->PlayClipFX(clip, false);
    }
}

void MirrorEnigma::CheckSolution() {
    if (isResolved) {
        return;
    }
    std::size_t posed = 0;
    for (const auto& token : _tokens) {
        posed += token && token->IsPosed() ? 1 : 0;
    }
    // Posed tokens are counted rather than all required, so spare ones may stay off: with four
    // slots and six tokens, four posed are enough.
    if (posed < _tokenSlots.size()) {
        return;
    }
    for (const auto& slot : _tokenSlots) {
        if (slot && slot->ActualNumber() != slot->SoluceNumber()) {
            // A wrong arrangement stays in place, so the player can correct it token by token.
            Play(_failed.Get());
            return;
        }
    }
    StartRoutine(ResolveCooldownCoroutine());
}

void MirrorEnigma::Resolve() {
    if (isResolved) {
        return;
    }
    Hide();
    Play(_solution.Get());
    if (FlagsManager* flags = FlagsManager::Instance()) {
        // MirrorELV reads this flag when it is enabled and does not restart the voice once it is
        // set.
        flags->ToggleFlag(FlagsManager::Flag::MirrorEventDone);
    }
    if (!isStandedBy) {
        isResolved = true;
    }
}

}  // namespace Tarvix::Lumora

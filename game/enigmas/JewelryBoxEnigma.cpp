/*
 * Listens to the slots and judges the arrangement each time one of them raises
 * CheckResolutionEvent. CheckSolution waits for all the tokens, then either starts the cooldown
 * routine or sends the tokens back and frees the slots. Resolve closes the view and hands over the
 * reward.
 */
#include "game/enigmas/JewelryBoxEnigma.h"

#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

void JewelryBoxEnigma::Awake() {
    HauntedEnigma::Awake();
    isResolved = false;
    for (const auto& slot : _tokenSlots) {
        if (slot) {
            slot->CheckResolutionEvent.Add(this, &JewelryBoxEnigma::CheckSolution);
        }
    }
    _player = GetComponent<Audio::AudioPlayer>();
}

void JewelryBoxEnigma::Play(engine::AudioClip* clip) {
    if (_player) {
        _player->PlayClipFX(clip, false);
    }
}

void JewelryBoxEnigma::CheckSolution() {
    if (isResolved) {
        return;
    }
    Play(_checkSolution.Get());
    // An incomplete arrangement ends here, after the check sound has already played, and the
    // tokens stay where they are.
    for (const auto& token : _tokens) {
        if (!token || !token->IsPosed()) {
            return;
        }
    }
    bool right = true;
    for (const auto& slot : _tokenSlots) {
        if (slot && slot->ActualNumber() != slot->SoluceNumber()) {
            right = false;
            break;
        }
    }
    if (right) {
        StartRoutine(ResolveCooldownCoroutine());
        return;
    }
    // No null test is needed here, since the first loop returned on a missing token.
    for (const auto& token : _tokens) {
        StartRoutine(token->ReturnToInitialPositionCoroutine());
    }
    for (const auto& slot : _tokenSlots) {
        if (slot) {
            slot->isOccupied = false;
        }
    }
    Play(_failed.Get());
}

void JewelryBoxEnigma::Resolve() {
    if (!reward || isResolved) {
        return;
    }
    Hide();
    QuitEnigma();
    if (_inventory && reward) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        Play(_solution.Get());
        isResolved = true;
    }
    // Without an inventory the box still counts as resolved, unless it is stood by.
    if (!isStandedBy) {
        isResolved = true;
    }
}

void JewelryBoxEnigma::Hide() {
    HauntedEnigma::Hide();
}

}  // namespace Tarvix::Lumora

/*
 * Collects the player's answers, judges them and hands out the reward. A button press goes through
 * Answer, which stores the move and fills its slot, and ShifumiBtnClicked, which animates it and
 * calls CheckMoves once the slots are full. The verdict is only set as a bool on the animator; the
 * sounds, ResetMoves, the quit button and Resolve are then reachable as messages by name.
 * SetHandMoves has to supply the sequence before the last answer, or the round counts as lost.
 */
#include "game/tutorial/HandTutorialEnigma.h"

#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "game/gameplay/FlagsManager.h"
#include "game/tutorial/TutorialHandAnimationsController.h"
#include "game/ui/UiManager.h"

using Tarvix::Lumora::FlagsManager;

bool HandTutorialEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<HandTutorialEnigma> messages{
        {"PlayWrongSound", &HandTutorialEnigma::PlayWrongSound},
        {"PlayGreat1Sound", &HandTutorialEnigma::PlayGreat1Sound},
        {"PlayGreat2Sound", &HandTutorialEnigma::PlayGreat2Sound},
        {"PlayGreat3Sound", &HandTutorialEnigma::PlayGreat3Sound},
        {"ResetMoves", &HandTutorialEnigma::ResetMoves},
        {"EnableQuitButton", &HandTutorialEnigma::EnableQuitButton},
        {"DisableQuitButton", &HandTutorialEnigma::DisableQuitButton},
        {"Resolve", &HandTutorialEnigma::Resolve},
    };
    // Names not in this table are passed on to the base class.
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void HandTutorialEnigma::Awake() {
    HauntedEnigma::Awake();
    if (btnRock) {
        btnRock->onClick.AddListener(this, &HandTutorialEnigma::BtnRock_OnClick);
    }
    if (btnPaper) {
        btnPaper->onClick.AddListener(this, &HandTutorialEnigma::BtnPaper_OnClick);
    }
    if (btnScissors) {
        btnScissors->onClick.AddListener(this, &HandTutorialEnigma::BtnScissors_OnClick);
    }
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    _animator = GetComponent<engine::Animator>();
}

void HandTutorialEnigma::BtnRock_OnClick() {
    Answer(RockPaperScissorsMoves::Rock);
}

void HandTutorialEnigma::BtnPaper_OnClick() {
    Answer(RockPaperScissorsMoves::Paper);
}

void HandTutorialEnigma::BtnScissors_OnClick() {
    Answer(RockPaperScissorsMoves::Scissors);
}

engine::Sprite* HandTutorialEnigma::SpriteOf(RockPaperScissorsMoves move) const {
    switch (move) {
        case RockPaperScissorsMoves::Rock:
            return rockSprite.Get();
        case RockPaperScissorsMoves::Paper:
            return paperSprite.Get();
        case RockPaperScissorsMoves::Scissors:
            return scissorsSprite.Get();
    }
    return nullptr;
}

void HandTutorialEnigma::Answer(RockPaperScissorsMoves move) {
    // Answers already fill every slot: the press waits for the moves to be reset.
    if (playerMoves.size() >= movesSlot.size()) {
        return;
    }
    // Stored before the slot is chosen, so the size is the answer's position plus one: the second
    // press makes it 2 and fills slot 1. The check above also keeps this index inside movesSlot.
    // An unset image is skipped, but the answer still counts.
    playerMoves.push_back(move);
    if (engine::Image* slot = movesSlot[playerMoves.size() - 1].Get()) {
        slot->sprite = SpriteOf(move);
        slot->entity().SetActive(true);
    }
    ShifumiBtnClicked();
}

void HandTutorialEnigma::ShifumiBtnClicked() {
    const std::size_t count = playerMoves.size();
    // Only the first three answers have an animation; at any other count no trigger is fired.
    const std::string* trigger = count == 1   ? &_firstTrigger
                                 : count == 2 ? &_secondTrigger
                                 : count == 3 ? &_thirdTrigger
                                              : nullptr;
    if (engine::Animator* animator = _animator.Get(); animator != nullptr && trigger != nullptr) {
        animator->SetTrigger(*trigger);
    }
    // Answer adds one move at a time and refuses more than there are slots, so this is met once
    // per round, on the last answer.
    if (count == movesSlot.size()) {
        CheckMoves();
    }
}

void HandTutorialEnigma::CheckMoves() {
    // Leaving stays blocked while the verdict plays, until EnableQuitButton is called.
    DisableQuitButton();
    // A hand that has shown fewer moves than the player answered cannot be beaten.
    bool isGood = playerMoves.size() <= handMoves.size();
    for (std::size_t i = 0; isGood && i < playerMoves.size(); ++i) {
        // Answers are compared by position, and the first one that does not win stops the loop.
        // Against Rock, Paper, Scissors only Paper, Scissors, Rock passes; a draw such as Paper on
        // Paper loses.
        isGood = Beats(playerMoves[i], handMoves[i]);
    }
    StartRoutine(FinishEnigmaCoroutine(isGood));
}

engine::Routine HandTutorialEnigma::FinishEnigmaCoroutine(bool isGood) {
    // The answer's animation is the one the animator takes later in this frame.
    co_await engine::EndOfFrame();
    const engine::Animator* animator = _animator.Get();
    co_await engine::WaitForSeconds(animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).length
                                                        : 0.0f);
    // Fetched again because the animator may have gone during the wait. The verdict is a bool, so
    // it stays set: ResetMoves clears the wrong one, and nothing here clears the good one.
    if (engine::Animator* a = _animator.Get()) {
        a->SetBool(isGood ? _goodTrigger : _wrongTrigger, true);
    }
}

void HandTutorialEnigma::SetHandMoves(const std::vector<RockPaperScissorsMoves>& moves) {
    handMoves = moves;
}

void HandTutorialEnigma::PlayOnce(engine::AudioClip* clip) {
    if (Tarvix::Lumora::Audio::AudioPlayer* player = _player.Get()) {
        player->PlayClipFX(clip, false);
    }
}

void HandTutorialEnigma::PlayWrongSound() {
    PlayOnce(_wrong.Get());
}

void HandTutorialEnigma::PlayGreat1Sound() {
    // A list with too few entries yields null instead of an index past its end; the same holds for
    // the two sounds below.
    PlayOnce(_greatSounds.size() > 0 ? _greatSounds[0].Get() : nullptr);
}

void HandTutorialEnigma::PlayGreat2Sound() {
    PlayOnce(_greatSounds.size() > 1 ? _greatSounds[1].Get() : nullptr);
}

void HandTutorialEnigma::PlayGreat3Sound() {
    PlayOnce(_greatSounds.size() > 2 ? _greatSounds[2].Get() : nullptr);
}

void HandTutorialEnigma::ResetMoves() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(_wrongTrigger, false);
    }
    // Emptying the answers is what lets Answer accept presses again. handMoves is left alone, so
    // the next try faces the same sequence.
    playerMoves.clear();
    for (const auto& slot : movesSlot) {
        if (slot) {
            slot->entity().SetActive(false);
        }
    }
}

void HandTutorialEnigma::EnableQuitButton() {
    if (quitButton) {
        quitButton->interactable = true;
    }
}

void HandTutorialEnigma::DisableQuitButton() {
    if (quitButton) {
        quitButton->interactable = false;
    }
}

// Removes both listeners added by Resolve, including the one that calls this, so that later clicks
// on the screen no longer reach the state. The ids go back to 0, their value before any
// registration.
void HandTutorialEnigma::UnregisterItemCollectEvent() {
    if (UiManager* ui = UiManager::Instance()) {
        ui->ItemCollectedScreenClicked.Remove(_endStateListener);
        ui->ItemCollectedScreenClicked.Remove(_unregisterListener);
    }
    _endStateListener = 0;
    _unregisterListener = 0;
}

void HandTutorialEnigma::Resolve() {
    // Without a reward or an inventory, or when already resolved, the call only leaves the puzzle.
    if (reward && !isResolved && _inventory) {
        UiManager* ui = UiManager::Instance();
        // Both -1 and 0 mean that no state is to be ended.
        if (label > 0) {
            State* found = nullptr;
            for (State* state : engine::FindObjectsOfType<State>()) {
                if (state->Label() == label) {
                    // The search does not stop at a match, so the last state found with this label
                    // is used.
                    found = state;
                }
            }
            _enigmaState = found;
            if (found != nullptr && ui != nullptr) {
                // The click comes at some later time, when the state or this puzzle may be gone.
                // The listeners therefore hold references and test them instead of keeping raw
                // pointers.
                engine::Ref<State> state(found);
                engine::Ref<HandTutorialEnigma> self(this);
                _endStateListener = ui->ItemCollectedScreenClicked.Add([state] {
                    if (State* s = state.Get()) {
                        s->End();
                    }
                });
                _unregisterListener = ui->ItemCollectedScreenClicked.Add([self] {
                    if (HandTutorialEnigma* enigma = self.Get()) {
                        enigma->UnregisterItemCollectEvent();
                    }
                });
            }
        }
        if (TutorialHandAnimationsController* controller = _controller.Get()) {
            controller->SetShouldPlay(false);
        }
        if (ui != nullptr) {
            // Shown after the listeners are added, so that a click on this screen finds them in
            // place.
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        if (FlagsManager* flags = FlagsManager::Instance()) {
            // From here on HandShifumi::OnEnable no longer resumes the shake-and-show cycle.
            flags->SetFlag(FlagsManager::Flag::TutorialEnigmaSolved, true);
        }
        PlayOnce(_solution.Get());
        HauntedEnigma::Resolve();
    }
    QuitEnigma();
}

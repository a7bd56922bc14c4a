/*
 * Up to two kinds of routine share one animator. The start routine waits for the catch clip to end
 * and hands over to the loop routine, which poses the drawn moves set after set; the idle routine
 * runs beside them and fires its variation only while the move-cycle bool is off. The stored
 * handles block a second start and let OnDisable stop whatever is running. Awake has to come
 * first, since it prepares the hashes, the delay range and the sequence that the routines use.
 */
#include "game/tutorial/TutorialHandAnimationsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/platform/Random.h"
#include "game/tutorial/HandTutorialEnigma.h"

bool TutorialHandAnimationsController::ReceiveMessage(std::string_view message,
                                                      const engine::MessageArg& arg) {
    static const engine::MessageTable<TutorialHandAnimationsController> messages{
        {"PlaySuccessAnimation", &TutorialHandAnimationsController::PlaySuccessAnimation},
        {"StartRockPaperScissors", &TutorialHandAnimationsController::StartRockPaperScissors},
        {"StopRockPaperScissors", &TutorialHandAnimationsController::StopRockPaperScissors},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void TutorialHandAnimationsController::Awake() {
    _animator = GetComponent<engine::Animator>();
    // The routines address animator parameters by these integer hashes, so the names are hashed
    // once here and not on each call.
    _paperTriggerHandle = engine::Animator::StringToHash(PaperTrigger);
    _rockTriggerHandle = engine::Animator::StringToHash(RockTrigger);
    _scissorsTriggerHandle = engine::Animator::StringToHash(ScissorsTrigger);
    _shakeTriggerHandle = engine::Animator::StringToHash(ShakeTrigger);
    _successTriggerHandle = engine::Animator::StringToHash(SuccessTrigger);
    _alternativeIdleTriggerHandle = engine::Animator::StringToHash(AlternativeIdleTrigger);
    _dispatcherTriggerHandle = engine::Animator::StringToHash(DispatcherTrigger);
    _moveCycleTriggerHandle = engine::Animator::StringToHash(MoveCycleTrigger);
    OrderAlternativeDelayValues();
    ShuffleHandMoves();
}

// _shouldPlay outlives a disable, so a hand hidden in the middle of a set begins again with the
// first move when it is shown.
void TutorialHandAnimationsController::OnEnable() {
    if (_shouldPlay) {
        StartRockPaperScissors();
    }
    StartAlternativeIdle();
}

void TutorialHandAnimationsController::OnDisable() {
    StopRockPaperScissors();
    StopAlternativeIdle();
}

// The flag is stored first because OnShouldPlayUpdated reads it. On an inactive hand the start is
// refused, and the stored flag is what lets OnEnable make up for it.
void TutorialHandAnimationsController::SetShouldPlay(bool value) {
    _shouldPlay = value;
    OnShouldPlayUpdated();
}

void TutorialHandAnimationsController::OnShouldPlayUpdated() {
    if (_shouldPlay) {
        StartRockPaperScissors();
    } else {
        StopRockPaperScissors();
    }
}

void TutorialHandAnimationsController::PlaySuccessAnimation() {
    if (engine::Animator* animator = _animator.Get()) {
        // The trigger goes with a bool here as in the move loop: the trigger is the same for all
        // poses, and the bool tells which one is meant.
        animator->SetTrigger(_dispatcherTriggerHandle);
        animator->SetBool(_successTriggerHandle, true);
    }
}

std::optional<int> TutorialHandAnimationsController::RockPaperScissorsMoveToHandle(
    RockPaperScissorsMoves move) const {
    switch (move) {
        case RockPaperScissorsMoves::Rock:
            return _rockTriggerHandle;
        case RockPaperScissorsMoves::Paper:
            return _paperTriggerHandle;
        case RockPaperScissorsMoves::Scissors:
            return _scissorsTriggerHandle;
    }
    return std::nullopt;
}

// Makes the pair usable as lower and upper bound for the random wait, whatever was entered: {20,
// -10} becomes 20 and 10 by fabs, then {10, 20}.
void TutorialHandAnimationsController::OrderAlternativeDelayValues() {
    const float x = std::fabs(_alternativeIdleDelay.x);
    const float y = std::fabs(_alternativeIdleDelay.y);
    _alternativeIdleDelay = {std::min(x, y), std::max(x, y)};
}

void TutorialHandAnimationsController::ShuffleHandMoves() {
    std::vector<RockPaperScissorsMoves> moves;
    for (int i = 0; i < _movesCount; ++i) {
        // Each move is drawn on its own, so a sequence can hold the same move twice, such as Rock,
        // Rock, Paper.
        moves.push_back(static_cast<RockPaperScissorsMoves>(engine::Random::Range(0, 3)));
    }
    _handMoves = moves;
    // The puzzle gets the very sequence the loop plays. Changing _handMoves elsewhere without this
    // call would make the two disagree.
    if (HandTutorialEnigma* enigma = _handEnigma.Get()) {
        enigma->SetHandMoves(moves);
    }
}

void TutorialHandAnimationsController::StartRockPaperScissors() {
    // A cycle that is still waiting counts as started too, so repeated calls neither restart it
    // nor run two loops on one animator.
    if (_startRoutine.IsRunning() || _loopRoutine.IsRunning()) {
        return;
    }
    // An inactive hand starts its loop when it is enabled again.
    if (!IsActiveAndEnabled()) {
        return;
    }
    _startRoutine = StartRoutine(StartRockPaperScissorsCoroutine());
}

engine::Routine TutorialHandAnimationsController::StartRockPaperScissorsCoroutine() {
    // The routine dies with this controller, so the wait may read it.
    co_await engine::WaitWhile([this] {
        const engine::Animator* a = _animator.Get();
        return a != nullptr && a->GetCurrentAnimatorStateInfo(0).IsName(HandCatchClipPath);
    });
    _isPlaying = true;
    if (engine::Animator* a = _animator.Get()) {
        // From here on AlternativeIdleCoroutine sees this bool and holds its variations back.
        a->SetBool(_moveCycleTriggerHandle, true);
    }
    // The handle passes from one field to the other: the waiting phase is over, and _loopRoutine
    // now blocks a second start and is what a stop has to end.
    _startRoutine = engine::RoutineHandle();
    _loopRoutine = StartRoutine(RockPaperScissorsCoroutine());
}

engine::Routine TutorialHandAnimationsController::RockPaperScissorsCoroutine() {
    // The flag is tested between sets only, so clearing it alone would let the current set run
    // out. With the default times a set takes 3 x (2 + 1) = 9 seconds, and the next one begins 2
    // seconds after that.
    while (_isPlaying) {
        // The copy keeps the iteration valid across the waits: a reshuffle during a set leaves
        // this set alone and shows in the next one.
        const std::vector<RockPaperScissorsMoves> moves = _handMoves;
        for (const RockPaperScissorsMoves move : moves) {
            const std::optional<int> handle = RockPaperScissorsMoveToHandle(move);
            if (engine::Animator* a = _animator.Get()) {
                a->SetTrigger(_dispatcherTriggerHandle);
                if (handle) {
                    a->SetBool(*handle, true);
                }
            }
            co_await engine::WaitForSeconds(_posingTime);
            // The animator is fetched again because it may have gone during the wait. Clearing the
            // bool before the pause ends the pose, so the next move is the only one selected.
            if (engine::Animator* a = _animator.Get(); a != nullptr && handle) {
                a->SetBool(*handle, false);
            }
            co_await engine::WaitForSeconds(_animationDelay);
        }
        AnimationsSetPlayed.InvokeGuarded("TutorialHandAnimationsController.AnimationsSetPlayed");
        co_await engine::WaitForSeconds(_animationSetDelay);
    }
    _loopRoutine = engine::RoutineHandle();
}

// A stop can fall in the waiting phase or in the loop, so both handles are checked. With neither
// set, only the bool and the flag are written, which makes repeated calls harmless.
void TutorialHandAnimationsController::StopRockPaperScissors() {
    if (engine::Animator* a = _animator.Get()) {
        a->SetBool(_moveCycleTriggerHandle, false);
    }
    for (engine::RoutineHandle* routine : {&_startRoutine, &_loopRoutine}) {
        if (*routine) {
            StopRoutine(*routine);
            *routine = engine::RoutineHandle();
        }
    }
    _isPlaying = false;
}

void TutorialHandAnimationsController::StartAlternativeIdle() {
    if (_idleRoutine.IsRunning() || !IsActiveAndEnabled()) {
        return;
    }
    _idleRoutine = StartRoutine(AlternativeIdleCoroutine());
}

void TutorialHandAnimationsController::StopAlternativeIdle() {
    if (_idleRoutine) {
        StopRoutine(_idleRoutine);
        _idleRoutine = engine::RoutineHandle();
    }
}

engine::Routine TutorialHandAnimationsController::AlternativeIdleCoroutine() {
    if (!_animator) {
        _idleRoutine = engine::RoutineHandle();
        co_return;
    }
    // Runs until StopAlternativeIdle ends it or the animator is gone. A fresh wait is drawn each
    // time round, between 10 and 20 seconds by default.
    while (true) {
        co_await engine::WaitForSeconds(
            engine::Random::Range(_alternativeIdleDelay.x, _alternativeIdleDelay.y));
        engine::Animator* a = _animator.Get();
        if (a == nullptr) {
            _idleRoutine = engine::RoutineHandle();
            co_return;
        }
        // A variation that falls due during the move cycle is skipped, not saved up; the next
        // chance comes after another full wait.
        if (!a->GetBool(_moveCycleTriggerHandle)) {
            a->SetTrigger(_alternativeIdleTriggerHandle);
        }
    }
}

/*
 * Runs the hand's cycle as a chain of routines in which each step starts the next. A shake leads
 * to ContinueShifumi, which poses the move at indexMove; when the pose ends, NextMove advances the
 * index and either poses again or goes through RedoSequence to a pause and a new shake. The steps
 * share isAnimating, which has to be cleared before the next step is called, because that step
 * returns at once while it is set. The tutorial flags decide what an enabling starts.
 */
#include "game/tutorial/HandShifumi.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/platform/Random.h"
#include "game/gameplay/FlagsManager.h"
#include "game/tutorial/HandTutorialEnigma.h"

namespace {

using Tarvix::Lumora::FlagsManager;

// A missing manager and a flag with no entry both read as false.
bool FlagIsSet(FlagsManager::Flag flag) {
    const FlagsManager* flags = FlagsManager::Instance();
    if (flags == nullptr) {
        return false;
    }
    const auto found = flags->flagsDictionary.find(flag);
    return found != flags->flagsDictionary.end() && found->second;
}

}  // namespace

bool HandShifumi::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<HandShifumi> messages{
        {"LaunchShifumi", &HandShifumi::LaunchShifumi},
        {"PlayShakeAnimation", &HandShifumi::PlayShakeAnimation},
        {"PlaySuccess", &HandShifumi::PlaySuccess},
        {"RedoSequence", &HandShifumi::RedoSequence},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void HandShifumi::Awake() {
    animator = GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator.Get()) {
        // The animator does not hold its state through a disabling, which fits OnEnable beginning
        // again with a shake.
        a->keepAnimatorStateOnDisable = false;
    }
    SelectMoves();
}

void HandShifumi::OnEnable() {
    // Once the puzzle is solved the cycle no longer resumes; the success animation then waits for
    // TutorialFinished, and between the two flags nothing is started here.
    if (startDoingMoves && !FlagIsSet(FlagsManager::Flag::TutorialEnigmaSolved)) {
        // The cycle stopped with the hand; it picks up again after the usual pause.
        StartRoutine(RedoWaitingCoroutine());
        // A routine cut off by the disabling never reached its own reset, and a flag left set
        // would make PlayShakeAnimation return without starting anything. indexMove is kept, so a
        // hand hidden during its second move shakes and goes on with that move.
        isAnimating = false;
    } else if (FlagIsSet(FlagsManager::Flag::TutorialFinished)) {
        StartRoutine(RedoSuccessWaitingCoroutine());
    }
    if (!_firstEnable) {
        if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
            source->Play();
        }
    }
    _firstEnable = false;
}

void HandShifumi::SelectMoves() {
    for (int i = 0; i < 3; ++i) {
        // The draw covers 0 to 2, the values of the enumeration. Moves are appended, so a second
        // call would lengthen the sequence to six.
        moves.push_back(static_cast<RockPaperScissorsMoves>(engine::Random::Range(0, 3)));
    }
}

void HandShifumi::LaunchShifumi() {
    // A hand that is not shown cannot run its routines; its next enabling starts the cycle.
    if (entity().activeInHierarchy()) {
        PlayShakeAnimation();
    }
    // Set for a hidden hand too, since OnEnable looks at it to start the cycle.
    startDoingMoves = true;
}

void HandShifumi::PlayShakeAnimation() {
    if (isAnimating) {
        return;
    }
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(SHAKE_TRIGGER);
    }
    isAnimating = true;
    StartRoutine(StartingShifumi());
}

engine::Routine HandShifumi::StartingShifumi() {
    co_await engine::WaitForSeconds(0.35);
    // The state is read only after the first wait, so the length is that of the state current by
    // then, not of the one the trigger was fired in.
    const engine::Animator* a = animator.Get();
    co_await engine::WaitForSeconds(a != nullptr ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f);
    // Must come before ContinueShifumi: PlayMoveAnimation returns while this is set, and the cycle
    // would end there.
    isAnimating = false;
    ContinueShifumi();
}

void HandShifumi::ContinueShifumi() {
    // An empty sequence or an index outside it ends the cycle, as no routine is started. The
    // negative test comes first because the cast would turn -1 into a huge value.
    if (indexMove < 0 || static_cast<std::size_t>(indexMove) >= moves.size()) {
        return;
    }
    switch (moves[static_cast<std::size_t>(indexMove)]) {
        case RockPaperScissorsMoves::Rock:
            PlayRockAnimation();
            break;
        case RockPaperScissorsMoves::Paper:
            PlayPaperAnimation();
            break;
        case RockPaperScissorsMoves::Scissors:
            PlayScissorsAnimation();
            break;
    }
}

void HandShifumi::PlayRockAnimation() {
    PlayMoveAnimation(ROCK_TRIGGER);
}

void HandShifumi::PlayPaperAnimation() {
    PlayMoveAnimation(PAPER_TRIGGER);
}

void HandShifumi::PlayScissorsAnimation() {
    PlayMoveAnimation(SCISSORS_TRIGGER);
}

void HandShifumi::PlayMoveAnimation(const char* trigger) {
    if (isAnimating) {
        return;
    }
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(trigger);
    }
    LaunchAnimationRunning(true);
}

void HandShifumi::LaunchAnimationRunning(bool isShifumi) {
    isAnimating = true;
    // Both routines hold the pose and release isAnimating, but only the move variant goes on to
    // NextMove.
    StartRoutine(isShifumi ? ShifumiAnimationRunningCoroutine() : SuccessAnimationRunningCoroutine());
}

engine::Routine HandShifumi::WaitCurrentStateLength(float extra) {
    // The trigger just fired is taken by the animator later in this frame: the pose held is the
    // state it leads to.
    co_await engine::EndOfFrame();
    const engine::Animator* a = animator.Get();
    // A state of 1.2 seconds with an extra of 1 waits 2.2 seconds; without an animator only the
    // extra is waited.
    co_await engine::WaitForSeconds((a != nullptr ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f) + extra);
}

engine::Routine HandShifumi::ShifumiAnimationRunningCoroutine() {
    co_await WaitCurrentStateLength(timeToKeepPose);
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(IDLE_TRIGGER);
    }
    co_await engine::WaitForSeconds(timeToGetBackToIdle);
    isAnimating = false;
    NextMove();
}

engine::Routine HandShifumi::SuccessAnimationRunningCoroutine() {
    co_await WaitCurrentStateLength(timeToKeepPose);
    isAnimating = false;
}

void HandShifumi::NextMove() {
    ++indexMove;
    // With three moves the index runs 0, 1, 2; reaching 3 closes the sequence, and RedoSequence
    // sets it back to 0.
    if (static_cast<std::size_t>(indexMove) >= moves.size()) {
        RedoSequence();
    } else {
        ContinueShifumi();
    }
}

void HandShifumi::RedoSequence() {
    indexMove = 0;
    // The same moves are shown in every round, so the puzzle needs them only once.
    if (isTheFirstTime) {
        if (FlagsManager* flags = FlagsManager::Instance()) {
            flags->SetFlag(FlagsManager::Flag::HandHasDoneMoves, true);
        }
        if (HandTutorialEnigma* enigma = tutorialEnigma.Get()) {
            enigma->SetHandMoves(moves);
        }
        isTheFirstTime = false;
    }
    StartRoutine(RedoWaitingCoroutine());
}

engine::Routine HandShifumi::RedoWaitingCoroutine() {
    co_await engine::WaitForSeconds(timeBeforeRestartSequence);
    PlayShakeAnimation();
    startDoingMoves = true;
}

void HandShifumi::PlaySuccess() {
    if (engine::Animator* a = animator.Get()) {
        a->SetTrigger(SUCCESS_TRIGGER);
    }
    LaunchAnimationRunning(false);
}

// Plays the success once per enabling; nothing in its chain starts it again.
engine::Routine HandShifumi::RedoSuccessWaitingCoroutine() {
    co_await engine::WaitForSeconds(timeBeforeRestartSuccess);
    PlaySuccess();
}

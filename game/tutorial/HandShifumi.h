#pragma once
// The tutorial hand's shake-and-show cycle: once launched it shakes, shows its three moves one
// after the other, pauses and starts again. After its first full sequence it sets HandHasDoneMoves
// and hands the sequence to the hand puzzle.

#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/tutorial/RockPaperScissorsMoves.h"

class HandTutorialEnigma;

class HandShifumi : public engine::Behaviour {
  public:
    static constexpr const char* ROCK_TRIGGER = "Rock";
    static constexpr const char* PAPER_TRIGGER = "Paper";
    static constexpr const char* SCISSORS_TRIGGER = "Scissors";
    static constexpr const char* IDLE_TRIGGER = "Idle";
    static constexpr const char* SUCCESS_TRIGGER = "Success";
    static constexpr const char* SHAKE_TRIGGER = "Shake";

    // Seconds.
    float timeToKeepPose = 1;
    float timeBeforeRestartSequence = 5;
    float timeBeforeRestartSuccess = 2.5f;
    float timeToGetBackToIdle = 0.25f;
    engine::Ref<HandTutorialEnigma> tutorialEnigma;

    // Found at creation: the first animator among the hand's children.
    engine::Ref<engine::Animator> animator;
    bool isAnimating = false;
    bool isTheFirstTime = true;
    bool startDoingMoves = false;
    int indexMove = 0;
    std::vector<RockPaperScissorsMoves> moves;

    // Starts the cycle. A hand that is not shown starts it when it is shown again.
    void LaunchShifumi();
    void SelectMoves();
    void PlayShakeAnimation();
    void ContinueShifumi();
    void PlayRockAnimation();
    void PlayPaperAnimation();
    void PlayScissorsAnimation();
    void NextMove();
    void RedoSequence();
    void PlaySuccess();
    void LaunchAnimationRunning(bool isShifumi);

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void PlayMoveAnimation(const char* trigger);
    engine::Routine StartingShifumi();
    engine::Routine ShifumiAnimationRunningCoroutine();
    engine::Routine SuccessAnimationRunningCoroutine();
    engine::Routine RedoWaitingCoroutine();
    engine::Routine RedoSuccessWaitingCoroutine();
    // The length of the animator's current state once this frame's triggers have been taken.
    engine::Routine WaitCurrentStateLength(float extra);

    bool _firstEnable = true;
};

#pragma once
// Plays the tutorial hand's three rock-paper-scissors moves as a loop while the tutorial wants it
// (ShouldPlay), tells after each full set, and now and then plays an idle variation. The sequence
// is drawn once and handed to the hand puzzle, which checks the player's answers against it.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/tutorial/RockPaperScissorsMoves.h"

class HandTutorialEnigma;

class TutorialHandAnimationsController : public engine::Behaviour {
  public:
    static constexpr const char* PaperTrigger = "Paper";
    static constexpr const char* RockTrigger = "Rock";
    static constexpr const char* ScissorsTrigger = "Scissors";
    static constexpr const char* ShakeTrigger = "Shake";
    static constexpr const char* SuccessTrigger = "Success";
    static constexpr const char* AlternativeIdleTrigger = "AlternativeIdle";
    static constexpr const char* DispatcherTrigger = "Dispatch";
    static constexpr const char* MoveCycleTrigger = "MoveCycle";
    static constexpr const char* HandCatchClipPath = "Base Layer.Hand_Catch";

    static constexpr int _movesCount = 3;

    // Seconds each move is held, the pause after each move and the pause after a full set.
    float _posingTime = 2;
    float _animationDelay = 1;
    float _animationSetDelay = 2;
    // Range in seconds of the wait between idle variations.
    engine::Vector2 _alternativeIdleDelay{10, 20};
    // Receives the sequence; may be absent.
    engine::Ref<HandTutorialEnigma> _handEnigma;

    // Raised after each complete set of moves.
    engine::Event<> AnimationsSetPlayed;

    bool ShouldPlay() const { return _shouldPlay; }
    void SetShouldPlay(bool value);
    bool IsPlaying() const { return _isPlaying; }
    const std::vector<RockPaperScissorsMoves>& HandMoves() const { return _handMoves; }

    void PlaySuccessAnimation();
    // The hash of the move's bool; empty for a value outside the enumeration.
    std::optional<int> RockPaperScissorsMoveToHandle(RockPaperScissorsMoves move) const;
    void OrderAlternativeDelayValues();
    void StartRockPaperScissors();
    void StopRockPaperScissors();
    void StartAlternativeIdle();
    void StopAlternativeIdle();
    void ShuffleHandMoves();
    void OnShouldPlayUpdated();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine StartRockPaperScissorsCoroutine();
    engine::Routine RockPaperScissorsCoroutine();
    engine::Routine AlternativeIdleCoroutine();

    engine::Ref<engine::Animator> _animator;
    std::vector<RockPaperScissorsMoves> _handMoves;
    bool _isPlaying = false;
    bool _shouldPlay = false;

    int _paperTriggerHandle = 0;
    int _rockTriggerHandle = 0;
    int _scissorsTriggerHandle = 0;
    int _shakeTriggerHandle = 0;
    int _successTriggerHandle = 0;
    int _alternativeIdleTriggerHandle = 0;
    int _dispatcherTriggerHandle = 0;
    int _moveCycleTriggerHandle = 0;

    engine::RoutineHandle _startRoutine;
    engine::RoutineHandle _loopRoutine;
    engine::RoutineHandle _idleRoutine;
};

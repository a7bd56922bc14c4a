#pragma once
// The application-wide holder of the game's top-level state: the scenario being played, the
// finishing time of the last success, and whether the allowed time of this game has run out. It
// also ends a scenario (epilogue on success, game-over pop-up when the time ran out) and resets the
// progress of a game when the player goes back to the menu.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/core/ARLevel.h"

class PopUp;
namespace Tarvix::Lumora::Timer {
class TimeManager;
}

class GameManager : public engine::Behaviour {
  public:
    // The registered manager; empty when none lives.
    static GameManager* Instance();

    ARLevel level = ARLevel::Orlith;

    ARLevel Level() const { return level; }
    void SetLevel(ARLevel value) { level = value; }
    const std::string& EndTime() const { return _endTime; }
    bool HasExceededAllowedGameTime() const { return _hasExceededAllowedGameTime; }

    // Ends the game successfully `timeToExit` seconds of game time later. The wait runs on this
    // persistent manager, so it outlives the caller and its scene, but not the game: resetting the
    // game or ending it otherwise cancels it, and a wait that outlives its game's clock ends nothing.
    void StartWaitEnd(float timeToExit);
    // Stops the game clock, then ends the scenario being played; the tutorial has no ending. A
    // success with no game clock alive (no game is being played) is logged and ignored.
    void End(bool success);
    void EndOrlith(bool success);
    void EndHaunted(bool success);
    // A validate listener for a pop-up: removes itself from that pop-up, then resets the game.
    void OnQuitPopupNext(PopUp& popUp);
    // Clears the exceeded-time mark, every flag and the inventory; Level and EndTime stay.
    void ResetGame();
    void ResetNonPersistentData();
    void LoadMainMenu();

    // Whether a success asked for by StartWaitEnd is still waiting.
    bool IsWaitingToEnd() const { return _waitEnd.IsRunning(); }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

    std::string _endTime;
    bool _hasExceededAllowedGameTime = false;

  private:
    engine::Routine WaitEndGame(float timeToExit);
    void EndScenario(bool success, ARLevel scenario);
    void CancelWaitEnd();

    engine::RoutineHandle _waitEnd;
    // The clock of the game that asked for the waited end, if one was counting then.
    engine::Ref<Tarvix::Lumora::Timer::TimeManager> _waitEndClock;
    bool _waitEndInGame = false;

    static inline engine::Ref<GameManager> _instance;
    static engine::StaticReset resetInstance_;
};

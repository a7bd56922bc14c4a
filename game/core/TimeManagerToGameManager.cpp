/*
 * Connects the clock's Stopped event to the end of the game. Subscribe is called from both
 * OnEnable and Start and takes hold of the clock once, OnDisable lets it go, and between the two
 * TriggerEnd turns a stop into GameManager::End(false) when the clock says its time ran out.
 */
#include "game/core/TimeManagerToGameManager.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

namespace Tarvix::Lumora::Timer {

void TimeManagerToGameManager::OnEnable() {
    Subscribe();
}

void TimeManagerToGameManager::Start() {
    // Built in the same scene before its clock, the clock had not registered yet when this was enabled.
    Subscribe();
    if (!_timeManager) {
        engine::Debug::LogWarning("[TimeManagerToGameManager] No time manager to listen to.", this);
    }
}

void TimeManagerToGameManager::OnDisable() {
    if (TimeManager* clock = _timeManager.Get()) {
        clock->Stopped.Remove(this, &TimeManagerToGameManager::TriggerEnd);
    }
    // Emptied so that the next OnEnable looks the clock up again instead of returning early in
    // Subscribe.
    _timeManager.Reset();
}

void TimeManagerToGameManager::Subscribe() {
    // A held clock already has the listener, so the call from Start adds nothing after a
    // successful OnEnable.
    if (_timeManager) {
        return;
    }
    _timeManager = TimeManager::Instance();
    if (TimeManager* clock = _timeManager.Get()) {
        clock->Stopped.Add(this, &TimeManagerToGameManager::TriggerEnd);
    }
}

void TimeManagerToGameManager::TriggerEnd(int /*timeLimit*/, int /*totalTime*/) {
    const TimeManager* clock = _timeManager.Get();
    if (clock == nullptr || !clock->TimeRanOut()) {
        return;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->End(false);
    } else {
        engine::Debug::LogWarning(
            "[TimeManagerToGameManager] The time ran out but no game manager can end the game.", this);
    }
}

}  // namespace Tarvix::Lumora::Timer

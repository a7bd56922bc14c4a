/*
 * Redraws a label each time the clock raises TimeUpdated. OnEnable and Start both try to
 * subscribe, the first that finds a clock wins, and OnDisable undoes it; the handler ignores the
 * event's argument and reads the clock and the game manager afresh.
 */
#include "game/core/TimeManagerToTextField.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/timer/TimeManipulation.h"

namespace Tarvix::Lumora::Timer {

void TimeManagerToTextField::OnEnable() {
    Subscribe();
}

void TimeManagerToTextField::Start() {
    // Built in the same scene before its clock, the clock had not registered yet when this was enabled.
    Subscribe();
    if (!_timeManager) {
        engine::Debug::LogWarning("[TimeManagerToTextField] No time manager to show.", this);
    }
}

void TimeManagerToTextField::OnDisable() {
    if (TimeManager* clock = _timeManager.Get()) {
        clock->TimeUpdated.Remove(this, &TimeManagerToTextField::UpdatedTextField);
    }
    _timeManager.Reset();
}

void TimeManagerToTextField::Subscribe() {
    if (_timeManager) {
        return;
    }
    _timeManager = TimeManager::Instance();
    if (TimeManager* clock = _timeManager.Get()) {
        clock->TimeUpdated.Add(this, &TimeManagerToTextField::UpdatedTextField);
    }
}

void TimeManagerToTextField::UpdatedTextField(int /*timeInSeconds*/) {
    const TimeManager* clock = _timeManager.Get();
    engine::Text* field = _textField.Get();
    if (clock == nullptr || field == nullptr) {
        return;
    }
    const GameManager* game = GameManager::Instance();
    const bool exceeded = game != nullptr && game->HasExceededAllowedGameTime();
    // GameTime() is in minutes, ElapsedTime() in seconds: with 60 minutes allowed and 53 seconds
    // gone, 3600 - 53 = 3547 is shown as "59 : 07". The floor of 0 keeps the label from going
    // negative. Without a game manager the remaining time is shown.
    const int shown =
        exceeded ? clock->ElapsedTime() : std::max(0, clock->GameTime() * 60 - clock->ElapsedTime());
    field->text = Format(shown);
}

std::string TimeManagerToTextField::Format(int seconds) {
    // The width of 2 is a minimum, so 7503 seconds keeps all three digits of its 125 minutes.
    return fmt::format("{0:02} : {1:02}", TimeManipulation::SecondsToMinutes(seconds),
                       TimeManipulation::SecondsToInnerSeconds(seconds));
}

}  // namespace Tarvix::Lumora::Timer

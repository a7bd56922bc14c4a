#include "game/core/GameManager.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/timer/TimeManager.h"
#include "game/ui/DialogBar.h"
#include "game/ui/PopUp.h"
#include "game/ui/UiManager.h"

namespace {
constexpr const char* kTag = "<color=cyan>[GameManager]</color> ";
// What the bar shows while no place is seen.
constexpr const char* kNothing = "Nothing";
using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Timer::TimeManager;
}  // namespace

engine::StaticReset GameManager::resetInstance_([] { _instance.Reset(); });

GameManager* GameManager::Instance() {
    return _instance.Get();
}

bool GameManager::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<GameManager> messages{
        {"StartWaitEnd", &GameManager::StartWaitEnd},
        {"ResetGame", &GameManager::ResetGame},
        {"ResetNonPersistentData", &GameManager::ResetNonPersistentData},
        {"LoadMainMenu", &GameManager::LoadMainMenu},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void GameManager::Awake() {
    // A copy that comes with a later scene removes its component only; its entity stays.
    if (GameManager* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(entity());
    _instance = this;
}

void GameManager::StartWaitEnd(float timeToExit) {
    // One success is enough: a second request while the first one waits changes nothing.
    if (_waitEnd.IsRunning()) {
        return;
    }
    _waitEndClock = TimeManager::Instance();
    _waitEndInGame = static_cast<bool>(_waitEndClock);
    _waitEnd = StartRoutine(WaitEndGame(timeToExit));
}

engine::Routine GameManager::WaitEndGame(float timeToExit) {
    co_await engine::WaitForSeconds(timeToExit);
    _waitEnd = engine::RoutineHandle();
    // The end belongs to the game that asked for it: once its clock is gone (the menu, or a game
    // started since), ending now would load the epilogue over whatever came next.
    const bool sameGame =
        !_waitEndInGame || (_waitEndClock && _waitEndClock.Get() == TimeManager::Instance());
    _waitEndClock.Reset();
    _waitEndInGame = false;
    if (!sameGame) {
        engine::Debug::LogWarning(
            std::string(kTag) + "The game that asked for this end is over: the end is ignored.", this);
        co_return;
    }
    End(true);
}

void GameManager::CancelWaitEnd() {
    if (_waitEnd.IsRunning()) {
        StopRoutine(_waitEnd);
    }
    _waitEnd = engine::RoutineHandle();
    _waitEndClock.Reset();
    _waitEndInGame = false;
}

void GameManager::End(bool success) {
    TimeManager* clock = TimeManager::Instance();
    // A success needs the game's clock for its finishing time; without one there is no game to end.
    if (success && clock == nullptr) {
        engine::Debug::LogWarning(
            std::string(kTag) + "No time manager: a successful end outside a game is ignored.", this);
        return;
    }
    if (clock != nullptr) {
        clock->Stop();
    }
    if (level == ARLevel::Orlith) {
        EndOrlith(success);
    } else if (level == ARLevel::Haunted) {
        EndHaunted(success);
    }
}

void GameManager::EndOrlith(bool success) {
    EndScenario(success, ARLevel::Orlith);
}

void GameManager::EndHaunted(bool success) {
    EndScenario(success, ARLevel::Haunted);
}

void GameManager::EndScenario(bool success, ARLevel scenario) {
    if (!success) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayGameOverPopUp();
        } else {
            engine::Debug::LogWarning(
                std::string(kTag) + "No UI manager: the game-over pop-up cannot be shown.", this);
        }
        _hasExceededAllowedGameTime = true;
        return;
    }

    // The game is over: a success still waiting would end it a second time.
    CancelWaitEnd();
    if (const TimeManager* clock = TimeManager::Instance()) {
        _endTime = clock->GetElapsedMinutes() + clock->GetElapsedInnerSeconds();
    } else {
        // Without the game's clock no finishing time is known; an older one would be wrong.
        _endTime.clear();
        engine::Debug::LogWarning(std::string(kTag) + "No time manager: the finishing time is unknown.",
                                  this);
    }
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes == nullptr) {
        engine::Debug::LogError(std::string(kTag) + "No scenes manager: the " + ::ToString(scenario) +
                                    " epilogue cannot be loaded.",
                                this);
        return;
    }
    if (scenario == ARLevel::Orlith) {
        scenes->LoadOrlithEpilogue();
    } else {
        scenes->LoadHauntedEpilogue();
    }
}

void GameManager::OnQuitPopupNext(PopUp& popUp) {
    popUp.ValidateButtonClicked.Remove(this, &GameManager::OnQuitPopupNext);
    ResetGame();
}

void GameManager::ResetGame() {
    // An ending still waiting belongs to the game being left.
    CancelWaitEnd();
    _hasExceededAllowedGameTime = false;
    // Flags and inventory live in the game scene; outside it there is nothing to clear.
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->ResetAllFlags();
    }
    if (UiManager* ui = UiManager::Instance()) {
        if (::Inventory* inventory = ui->Inventory()) {
            inventory->ResetInventory();
        }
    }
    // The bar lives for the whole run: the place last seen in this game must not greet the next.
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(kNothing);
    }
}

void GameManager::ResetNonPersistentData() {
    _hasExceededAllowedGameTime = false;
}

void GameManager::LoadMainMenu() {
    ResetGame();
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->LoadMainMenu();
    } else {
        engine::Debug::LogError(std::string(kTag) + "No scenes manager: the menu cannot be loaded.", this);
    }
}

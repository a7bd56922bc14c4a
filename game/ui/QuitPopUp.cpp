/*
 * Adds the return to the main menu to a pop-up's validate event, and starts the chronograph when
 * the game-over variant is cancelled. The listeners are added at each enabling, because the base
 * class drops them at each disabling.
 */
#include "game/ui/QuitPopUp.h"

#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/timer/TimeManager.h"

void QuitPopUp::Awake() {
    // Locks the buttons before the first enabling too; the base class unlocks them once the panel
    // has popped.
    for (const auto& button : {_btnBack, _btnNext}) {
        if (button) {
            button->interactable = false;
        }
    }
}

void QuitPopUp::OnEnable() {
    // The base class sets up the buttons and the popping; the listeners below then join those the
    // caller may have added before showing.
    PopUp::OnEnable();
    if (GameManager* game = GameManager::Instance()) {
        ValidateButtonClicked.Add(game, &GameManager::OnQuitPopupNext);
    }
    ValidateButtonClicked.Add(this, &QuitPopUp::QuitPopup_OnNext);
}

void QuitPopUp::OnDisable() {
    PopUp::OnDisable();
    if (GameManager* game = GameManager::Instance()) {
        ValidateButtonClicked.Remove(game, &GameManager::OnQuitPopupNext);
    }
    ValidateButtonClicked.Remove(this, &QuitPopUp::QuitPopup_OnNext);
}

void QuitPopUp::QuitPopup_OnNext(PopUp&) {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMainMenu();
    } else {
        engine::Debug::LogError("<color=cyan>[QuitPopUp]</color> No game manager: the menu cannot be loaded.",
                                this);
    }
}

void GameOverPopUp::OnCancelButtonClicked() {
    if (Tarvix::Lumora::Timer::TimeManager* clock = Tarvix::Lumora::Timer::TimeManager::Instance()) {
        clock->StartChrono();
    } else {
        engine::Debug::LogWarning(
            "<color=cyan>[GameOverPopUp]</color> No time manager: no chronograph to start.", this);
    }
    // Runs with or without a clock, so the pop-up still raises its cancel event and hides.
    QuitPopUp::OnCancelButtonClicked();
}

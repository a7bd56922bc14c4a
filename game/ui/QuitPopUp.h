#pragma once
// The pop-ups that lead back to the main menu with all progress reset: the quit pop-up, and the
// game-over pop-up, whose cancel lets the game go on with a counting-up chronograph instead.

#include "game/ui/PopUp.h"

class QuitPopUp : public PopUp {
  public:
    // Its own validate listener: back to the main menu.
    void QuitPopup_OnNext(PopUp& popUp);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class GameOverPopUp : public QuitPopUp {
  public:
    void OnCancelButtonClicked() override;
};

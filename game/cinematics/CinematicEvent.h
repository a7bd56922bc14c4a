#pragma once
// Drives the card player of a cinematic screen: the cards start when the screen is shown, and the
// screen closes, releasing the EventPlaying lock, when they have all been played.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/cinematics/CardPlayer.h"

class CinematicEvent : public engine::Behaviour {
  public:
    virtual void OnAllCardsPlayed();
    // Deactivates the screen and clears EventPlaying.
    virtual void DisableCardPlayer();

    CardPlayer* GetCardPlayer() const { return _cardPlayer.Get(); }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    // The card player waits, disabled, until the screen is shown.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<CardPlayer> _cardPlayer;
};

// The main cinematic: its end also marks it as shown, which lets the mirror scare come.
class ElizabethCinematicEvents : public CinematicEvent {
  public:
    void OnAllCardsPlayed() override;
};

class LetterCinematicEvents : public CinematicEvent {};

/*
 * Holds a card player back until its screen is enabled, then closes the screen when the player
 * reports its last card. The player's AllCardsPlayed event leads to OnAllCardsPlayed, which
 * subclasses can extend, and from there to DisableCardPlayer.
 */
#include "game/cinematics/CinematicEvent.h"

#include "engine/core/Entity.h"
#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

bool CinematicEvent::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<CinematicEvent> messages{
        {"OnAllCardsPlayed", &CinematicEvent::OnAllCardsPlayed},
        {"DisableCardPlayer", &CinematicEvent::DisableCardPlayer},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void CinematicEvent::Awake() {
    _cardPlayer = GetComponent<CardPlayer>();
    if (CardPlayer* player = _cardPlayer.Get()) {
        player->SetEnabled(false);
    }
}

void CinematicEvent::OnEnable() {
    if (CardPlayer* player = _cardPlayer.Get()) {
        // Subscribing comes before enabling the player, so no end can be missed. The handler is
        // virtual, so this registration also reaches the override in ElizabethCinematicEvents.
        player->AllCardsPlayed.Add(this, &CinematicEvent::OnAllCardsPlayed);
        player->SetEnabled(true);
    }
}

void CinematicEvent::OnDisable() {
    if (CardPlayer* player = _cardPlayer.Get()) {
        player->AllCardsPlayed.Remove(this, &CinematicEvent::OnAllCardsPlayed);
    }
}

void CinematicEvent::OnAllCardsPlayed() {
    DisableCardPlayer();
}

void CinematicEvent::DisableCardPlayer() {
    if (CardPlayer* player = _cardPlayer.Get()) {
        // The player was found on this same entity, so this deactivates the whole screen.
        player->entity().SetActive(false);
    }
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(FlagsManager::Flag::EventPlaying, false);
    }
}

void ElizabethCinematicEvents::OnAllCardsPlayed() {
    DisableCardPlayer();
    if (FlagsManager* flags = FlagsManager::Instance()) {
        // Set after EventPlaying is cleared, so the events that depend on this flag find the lock
        // already released.
        flags->SetFlag(FlagsManager::Flag::ElizabethCinematicShown, true);
    }
}

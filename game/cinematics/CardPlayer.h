#pragma once
// Plays the cards placed under it one after the other, each shown with its "Show" animation and
// taken away with its "Hide" animation, and tells when the last card has finished. It goes through
// its cards once: a cinematic that plays again is a new player.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/cinematics/Card.h"

class CardPlayer : public engine::Behaviour {
  public:
    // Raised once, when the last card's playback has ended; that card stays on screen.
    engine::Event<> AllCardsPlayed;

    // Listens to every card's PlaybackEnded, whichever card raises it.
    void PlayNextCard();
    // Once the current card's hide animation has ended: that card goes, the next one comes up.
    void PlayNextCardSubRoutine();

    const std::vector<engine::Ref<Card>>& Cards() const { return _cards; }
    std::int32_t CurrentCardIndex() const { return _currentCardIndex; }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    // The cards of this entity and its descendants, inactive ones included, in hierarchy order.
    void Awake() override;
    // The first card comes up the first time the player runs.
    void Start() override;
    void OnDestroy() override;

  private:
    Card* CardAt(std::int32_t index) const;
    void DropHideListener();

    std::vector<engine::Ref<Card>> _cards;
    std::int32_t _currentCardIndex = 0;
    // The one-shot listener waiting for the end of a hide animation, and the card it listens to.
    engine::Ref<Card> _hidingCard;
    engine::ListenerId _hideEndedListener = 0;
    bool _allCardsPlayedRaised = false;
};

/*
 * Moves through a list of cards in two steps. A card's PlaybackEnded calls PlayNextCard, which
 * starts the hide animation and waits for its end; PlayNextCardSubRoutine then swaps the card for
 * the next one. Both steps work from _currentCardIndex, which only the second one changes.
 */
#include "game/cinematics/CardPlayer.h"

#include "engine/core/Entity.h"

bool CardPlayer::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<CardPlayer> messages{
        {"PlayNextCard", &CardPlayer::PlayNextCard},
        {"PlayNextCardSubRoutine", &CardPlayer::PlayNextCardSubRoutine},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void CardPlayer::Awake() {
    _cards.clear();
    for (Card* card : GetComponentsInChildren<Card>(true)) {
        _cards.emplace_back(card);
        card->PlaybackEnded.Add(this, &CardPlayer::PlayNextCard);
    }
}

void CardPlayer::Start() {
    if (Card* first = CardAt(0)) {
        first->Enable();
        first->Display();
    }
}

void CardPlayer::OnDestroy() {
    DropHideListener();
    for (const auto& ref : _cards) {
        if (Card* card = ref.Get()) {
            card->PlaybackEnded.Remove(this, &CardPlayer::PlayNextCard);
        }
    }
}

Card* CardPlayer::CardAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) {
        return nullptr;
    }
    return _cards[static_cast<std::size_t>(index)].Get();
}

void CardPlayer::PlayNextCard() {
    const std::int32_t i = _currentCardIndex;
    const auto count = static_cast<std::int32_t>(_cards.size());
    // With three cards, indices 0 and 1 hide and make way for the next; index 2 skips this block
    // and raises AllCardsPlayed.
    if (i >= 0 && i < count - 1) {
        Card* card = CardAt(i);
        if (card == nullptr) {
            return;
        }
        // A second end of the same card while it hides must not move the player on twice.
        if (!(_hidingCard == card)) {
            DropHideListener();
            engine::Ref<CardPlayer> self(this);
            _hidingCard = card;
            // Listening must start before Hide is called, because a card without an animator
            // raises DisplayAnimationEnded inside Hide. It does not start earlier, since the show
            // animation may report its end through the same event.
            _hideEndedListener = card->DisplayAnimationEnded.Add([self] {
                if (CardPlayer* player = self.Get()) {
                    player->PlayNextCardSubRoutine();
                }
            });
        }
        card->Hide();
        return;
    }
    if (count == 0 || _allCardsPlayedRaised) {
        return;
    }
    // Set before the event goes out, so a listener that calls back into PlayNextCard cannot raise
    // it again.
    _allCardsPlayedRaised = true;
    AllCardsPlayed.InvokeGuarded("CardPlayer.AllCardsPlayed");
}

void CardPlayer::PlayNextCardSubRoutine() {
    std::int32_t i = _currentCardIndex;
    const auto count = static_cast<std::int32_t>(_cards.size());
    if (i < 0 || i >= count - 1) {
        return;
    }
    // The listener goes before the index moves, so a further animation end from the old card
    // cannot skip the next one.
    DropHideListener();
    if (Card* card = CardAt(i)) {
        card->Disable();
    }
    i = i + 1;
    _currentCardIndex = i;
    if (Card* next = CardAt(i)) {
        next->Enable();
        next->Display();
    }
}

void CardPlayer::DropHideListener() {
    if (Card* card = _hidingCard.Get()) {
        card->DisplayAnimationEnded.Remove(_hideEndedListener);
    }
    _hidingCard.Reset();
    _hideEndedListener = 0;
}

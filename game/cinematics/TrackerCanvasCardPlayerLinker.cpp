/*
 * Switches the tracking of a canvas off and on around the run of a card player. With _autoEnable
 * set, tracking comes back at the end of the cards or on disabling, whichever is first, so cards
 * cut short don't leave it off.
 */
#include "game/cinematics/TrackerCanvasCardPlayerLinker.h"

#include "engine/core/Entity.h"

void TrackerCanvasCardPlayerLinker::Awake() {
    if (!_cardPlayer) {
        _cardPlayer = GetComponent<CardPlayer>();
    }
    if (!_trackerCanvas) {
        _trackerCanvas = GetComponent<TrackerCanvas>();
    }
}

void TrackerCanvasCardPlayerLinker::OnEnable() {
    if (_autoEnable) {
        if (CardPlayer* player = _cardPlayer.Get()) {
            player->AllCardsPlayed.Add(this, &TrackerCanvasCardPlayerLinker::EnableBackTracking);
        }
    }
    if (_autoDisable) {
        DisableTracking();
    }
}

void TrackerCanvasCardPlayerLinker::OnDisable() {
    // Removed whatever _autoEnable says now, since the flag may have changed after the listener
    // was added.
    if (CardPlayer* player = _cardPlayer.Get()) {
        player->AllCardsPlayed.Remove(this, &TrackerCanvasCardPlayerLinker::EnableBackTracking);
    }
    if (_autoEnable) {
        EnableBackTracking();
    }
}

void TrackerCanvasCardPlayerLinker::DisableTracking() {
    if (TrackerCanvas* canvas = _trackerCanvas.Get()) {
        canvas->DisableTracking();
    }
}

void TrackerCanvasCardPlayerLinker::EnableBackTracking() {
    if (TrackerCanvas* canvas = _trackerCanvas.Get()) {
        canvas->EnableTracking();
    }
}

/*
 * Subscribes to TrackingFound when enabled and unsubscribes when disabled, so a marker found
 * outside that span does not end the state.
 */
#include "game/gameplay/TrackingState.h"

#include "game/ar/TrackerHandler.h"

void TrackingState::OnEnable() {
    TrackerHandler::TrackingFound.Add(this, &TrackingState::TrackerHandler_TrackingFound);
}

void TrackingState::OnDisable() {
    TrackerHandler::TrackingFound.Remove(this, &TrackingState::TrackerHandler_TrackingFound);
}

void TrackingState::TrackerHandler_TrackingFound() {
    End();
}

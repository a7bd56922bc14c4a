/*
 * Enabling this component turns tracking off through the TrackerCanvas fetched in Awake, and
 * disabling it turns tracking back on.
 */
#include "game/ar/AutoTrackerCanvas.h"

#include "engine/core/Entity.h"

void AutoTrackerCanvas::Awake() {
    _trackerCanvas = GetComponent<TrackerCanvas>();
}

void AutoTrackerCanvas::OnEnable() {
    if (TrackerCanvas* canvas = _trackerCanvas.Get()) {
        canvas->DisableTracking();
    }
}

void AutoTrackerCanvas::OnDisable() {
    if (TrackerCanvas* canvas = _trackerCanvas.Get()) {
        canvas->EnableTracking();
    }
}

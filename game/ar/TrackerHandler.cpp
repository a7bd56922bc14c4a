/*
 * Keeps a static list of handlers, subscribes each one to the AREvents components found under its
 * entity, and passes their start and stop events on as the static TrackingFound and TrackingLost.
 * Awake fills _trackables, and OnEnable and OnDisable walk that same vector to add and remove the
 * listeners, so it has to be filled before the first OnEnable. The static Activate and Deactivate
 * work through the list and switch the image tracker beside each handler.
 */
#include "game/ar/TrackerHandler.h"

#include <algorithm>

#include "engine/ar/ImageTracker.h"
#include "engine/core/Entity.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

using Tarvix::Lumora::AR::AREvents;
using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;

namespace {
// The list and both events are static and outlive any one handler, so old entries and listeners
// would otherwise carry over past a reset.
engine::StaticReset resetHandlers([] {
    TrackerHandler::list.clear();
    TrackerHandler::TrackingFound.Clear();
    TrackerHandler::TrackingLost.Clear();
});
}  // namespace

void TrackerHandler::Awake() {
    list.emplace_back(this);
    if (_disableTrackerAtInit) {
        if (auto* tracker = GetComponent<engine::ar::ImageTracker>()) {
            tracker->SetEnabled(false);
        }
    }
    _trackables.clear();
    for (AREvents* events : GetComponentsInChildren<AREvents>()) {
        _trackables.emplace_back(events);
    }
}

void TrackerHandler::OnEnable() {
    for (const auto& ref : _trackables) {
        if (AREvents* events = ref.Get()) {
            events->OnStartBeingTracked.AddListener(this, &TrackerHandler::AREvents_OnStartBeingTracked);
            events->OnStopBeingTracked.AddListener(this, &TrackerHandler::AREvents_OnStopBeingTracked);
        }
    }
}

void TrackerHandler::OnDisable() {
    for (const auto& ref : _trackables) {
        if (AREvents* events = ref.Get()) {
            events->OnStartBeingTracked.RemoveListener(this, &TrackerHandler::AREvents_OnStartBeingTracked);
            events->OnStopBeingTracked.RemoveListener(this, &TrackerHandler::AREvents_OnStopBeingTracked);
        }
    }
}

void TrackerHandler::OnDestroy() {
    // Drops this handler and, in the same pass, references that have already gone empty.
    std::erase_if(list, [this](const engine::Ref<TrackerHandler>& h) { return !h || h == this; });
}

void TrackerHandler::AREvents_OnStartBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs&) {
    TrackingFound.Invoke();
}

void TrackerHandler::AREvents_OnStopBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs&) {
    TrackingLost.Invoke();
}

void TrackerHandler::Activate() {
    SetTrackersEnabled(true);
}

void TrackerHandler::Deactivate() {
    SetTrackersEnabled(false);
}

void TrackerHandler::SetTrackersEnabled(bool enabled) {
    // A copy: enabling a tracker can run game code that adds or removes handlers.
    const auto handlers = list;
    for (const auto& ref : handlers) {
        TrackerHandler* handler = ref.Get();
        // A handler destroyed by that game code during the loop leaves an empty reference in the
        // copy, which is skipped.
        if (handler == nullptr) {
            continue;
        }
        auto* tracker = handler->GetComponent<engine::ar::ImageTracker>();
        if (tracker == nullptr) {
            engine::Debug::LogError("[TrackerHandler] " + handler->entity().name +
                                        " holds no image tracker to switch; it is skipped.",
                                    handler);
            continue;
        }
        tracker->SetEnabled(enabled);
    }
}

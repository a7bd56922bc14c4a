#include "game/ar/ImageTrackerData.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

engine::StaticReset ImageTrackerData::resetInstance_([] { instance.Reset(); });

void ImageTrackerData::Awake() {
    if (ImageTrackerData* registered = instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        // The tracker events belong to the game scene this copy came with, which is the one played
        // now: the data kept for the run reports through them from here on.
        if (trackerEvent) {
            registered->trackerEvent = trackerEvent;
        } else {
            engine::Debug::LogWarning("[ImageTrackerData] The copy on " + entity().name +
                                          " has no tracker event to hand over: skipped.",
                                      this);
        }
        engine::Destroy(this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(entity());
}

void ImageTrackerData::GetComponent(const engine::ar::ImageTarget& imageTarget) {
    target = imageTarget;
}

/*
 * Keeps the enabled trackers as references that turn empty when a tracker is gone, and on each
 * frame hands one shared set of sightings to those still active. Add and Remove keep the list free
 * of duplicates and in enabling order.
 */
#include "engine/ar/ArSystem.h"

#include <algorithm>

#include "engine/ar/ImageTracker.h"
#include "engine/ar/MarkerSource.h"

namespace engine::ar {

void ArSystem::ProcessInput() {
    std::erase_if(trackers_, [](const Ref<ImageTracker>& t) { return !t; });
    if (trackers_.empty()) {
        return;
    }
    const std::vector<MarkerSighting> sightings = MarkerSource::Current().Visible();
    // Listeners run during a pass and may enable or disable trackers, which edits trackers_. The
    // loop walks a copy so that its iterators stay valid.
    const std::vector<Ref<ImageTracker>> trackers = trackers_;
    for (const auto& ref : trackers) {
        if (ImageTracker* tracker = ref.Get(); tracker != nullptr && tracker->IsActiveAndEnabled()) {
            tracker->Recognise(sightings);
        }
    }
}

void ArSystem::Add(ImageTracker& tracker) {
    if (std::find(trackers_.begin(), trackers_.end(), &tracker) == trackers_.end()) {
        trackers_.emplace_back(&tracker);
    }
}

void ArSystem::Remove(ImageTracker& tracker) {
    std::erase_if(trackers_, [&](const Ref<ImageTracker>& t) { return !t || t == &tracker; });
}

std::vector<ImageTracker*> ArSystem::Trackers() const {
    std::vector<ImageTracker*> live;
    for (const auto& ref : trackers_) {
        if (ImageTracker* t = ref.Get()) {
            live.push_back(t);
        }
    }
    return live;
}

}  // namespace engine::ar

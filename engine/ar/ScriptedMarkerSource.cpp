/*
 * Holds a list of sightings keyed by name and id together. Show stores a name with id -1 and
 * ShowId an id with an empty name, so both share Put without colliding, and each kind has its own
 * way to be hidden.
 */
#include "engine/ar/ScriptedMarkerSource.h"

#include <algorithm>

namespace engine::ar {

void ScriptedMarkerSource::Show(std::string_view name, Pose pose) {
    Put({std::string(name), -1, pose});
}

void ScriptedMarkerSource::ShowId(int id, Pose pose) {
    Put({"", id, pose});
}

void ScriptedMarkerSource::Put(MarkerSighting sighting) {
    const auto same = std::find_if(visible_.begin(), visible_.end(), [&](const MarkerSighting& s) {
        return s.name == sighting.name && s.id == sighting.id;
    });
    if (same != visible_.end()) {
        same->pose = sighting.pose;
    } else {
        visible_.push_back(std::move(sighting));
    }
}

void ScriptedMarkerSource::Hide(std::string_view name) {
    // Markers shown by number have empty names; without the first test, hiding an empty name would
    // remove them all.
    std::erase_if(visible_, [&](const MarkerSighting& s) { return !s.name.empty() && s.name == name; });
}

void ScriptedMarkerSource::HideId(int id) {
    std::erase_if(visible_, [&](const MarkerSighting& s) { return s.name.empty() && s.id == id; });
}

bool ScriptedMarkerSource::IsShown(std::string_view name) const {
    return std::any_of(visible_.begin(), visible_.end(),
                       [&](const MarkerSighting& s) { return s.name == name; });
}

}  // namespace engine::ar

/*
 * Keeps runs of seen and missed frames per marker id. Step moves every entry on by one frame and
 * erases those no longer worth following; the queries only read what it left, so it has to run
 * once per frame, before them.
 */
#include "frontend/tracking/MarkerHysteresis.h"

#include <algorithm>

namespace lumora::frontend {

void MarkerHysteresis::Step(const std::vector<int>& seen) {
    for (int id : seen) {
        markers_.try_emplace(id);
    }
    for (auto it = markers_.begin(); it != markers_.end();) {
        Marker& marker = it->second;
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++marker.seenInRow;
            marker.missedInRow = 0;
            // Once set, found outlives later misses until the entry is erased.
            marker.found = marker.found || marker.seenInRow >= settings_.foundAfter;
            ++it;
            continue;
        }
        marker.seenInRow = 0;
        ++marker.missedInRow;
        // With the defaults, a marker not yet found goes at its first miss, a found one at its
        // fifth in a row.
        if (!marker.found || marker.missedInRow >= settings_.lostAfter) {
            it = markers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool MarkerHysteresis::Found(int id) const {
    const auto it = markers_.find(id);
    return it != markers_.end() && it->second.found;
}

bool MarkerHysteresis::Known(int id) const {
    return markers_.contains(id);
}

std::vector<int> MarkerHysteresis::KnownIds() const {
    std::vector<int> ids;
    for (const auto& [id, marker] : markers_) {
        ids.push_back(id);
    }
    return ids;
}

int MarkerHysteresis::Missed(int id) const {
    const auto it = markers_.find(id);
    return it != markers_.end() ? it->second.missedInRow : 0;
}

}  // namespace lumora::frontend

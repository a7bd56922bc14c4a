/*
 * Answers marker queries from the table's known card poses instead of reading the picture, and
 * hands the torch switch straight to the table, which is where that state is kept and read back.
 */
#include "frontend/camera/VirtualTableMarkers.h"

#include "frontend/camera/VirtualTable.h"

namespace lumora::frontend {

std::vector<engine::ar::MarkerSighting> KnownPoseMarkerSource::Visible() const {
    std::vector<engine::ar::MarkerSighting> seen;
    for (const VirtualTable::Card& card : table_.cards()) {
        if (const auto pose = table_.VisiblePose(card)) {
            seen.push_back({std::string(), card.id, *pose});
        }
    }
    return seen;
}

bool VirtualTableCamera::SetTorch(bool on) {
    table_.SetTorch(on);
    return true;
}

bool VirtualTableCamera::torchOn() const {
    return table_.torch();
}

}  // namespace lumora::frontend

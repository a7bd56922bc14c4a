/*
 * Picks the source at each call, so a fallback to the table takes effect at the next one.
 */
#include "frontend/camera/V4l2MarkerSource.h"

#include "frontend/camera/V4l2CameraService.h"

namespace lumora::frontend {

std::vector<engine::ar::MarkerSighting> V4l2MarkerSource::Visible() const {
    return camera_.onTable() ? table_->Visible() : webcam_->Visible();
}

}  // namespace lumora::frontend

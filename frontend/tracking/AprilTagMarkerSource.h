#pragma once
// The AR layer's marker source fed by the marker detector: each frame the camera's grey picture
// goes through a `MarkerTracker`, with the camera's intrinsics (from a calibration file when one
// is given, else from the picture's focal length).

#include <memory>
#include <optional>

#include "engine/ar/MarkerSource.h"
#include "frontend/tracking/CameraIntrinsics.h"
#include "frontend/tracking/MarkerTracker.h"

namespace lumora::frontend {

class CameraPicture;

class AprilTagMarkerSource : public engine::ar::MarkerSource {
  public:
    explicit AprilTagMarkerSource(CameraPicture& camera, std::optional<CameraIntrinsics> calibration = {},
                                  const MarkerTracker::Settings& settings = {});

    // Reads the camera's newest grey picture: the AR layer asks once per frame.
    std::vector<engine::ar::MarkerSighting> Visible() const override;

    // The intrinsics this frame's picture is read with.
    CameraIntrinsics Intrinsics() const;
    const MarkerTracker& tracker() const { return *tracker_; }

  private:
    CameraPicture& camera_;
    std::optional<CameraIntrinsics> calibration_;
    // The tracker keeps frame-to-frame state behind the source's read-only interface.
    std::unique_ptr<MarkerTracker> tracker_;
    mutable bool warned_ = false;
};

}  // namespace lumora::frontend

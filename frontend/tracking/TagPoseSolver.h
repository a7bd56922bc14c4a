#pragma once
// A square marker's pose relative to the camera from the picture's four corners of its black
// square, the camera's intrinsics and the square's printed side (so the pose is in metres), through
// AprilTag's own estimate (homography, then orthogonal iteration, the better of the two minima).

#include <array>
#include <optional>

#include "engine/ar/Pose.h"
#include "engine/core/Math.h"
#include "frontend/tracking/CameraIntrinsics.h"

namespace lumora::frontend {

class TagPoseSolver {
  public:
    TagPoseSolver(const CameraIntrinsics& intrinsics, double side) : intrinsics_(intrinsics), side_(side) {}

    // `corners` as the detector gives them (the card's bottom-left, bottom-right, top-right and
    // top-left). The pose is the AR layer's: the camera looks along +z with +y up; the marker's x runs
    // along the card, its y towards the card's top and its z into the table. Empty when the
    // corners make no square in front of the camera.
    std::optional<engine::ar::Pose> Solve(const std::array<engine::Vector2, 4>& corners) const;

    const CameraIntrinsics& intrinsics() const { return intrinsics_; }

  private:
    CameraIntrinsics intrinsics_;
    double side_;
};

}  // namespace lumora::frontend

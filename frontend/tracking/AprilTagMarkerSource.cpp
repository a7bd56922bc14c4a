/*
 * Feeds each grey camera picture to one long-lived tracker, with intrinsics for that picture's
 * size and the time since the last frame. The tracker carries the state between frames, so each
 * call to Visible counts as one frame.
 */
#include "frontend/tracking/AprilTagMarkerSource.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "frontend/camera/CameraPicture.h"

namespace lumora::frontend {

AprilTagMarkerSource::AprilTagMarkerSource(CameraPicture& camera, std::optional<CameraIntrinsics> calibration,
                                           const MarkerTracker::Settings& settings)
    : camera_(camera),
      calibration_(std::move(calibration)),
      tracker_(std::make_unique<MarkerTracker>(settings)) {}

CameraIntrinsics AprilTagMarkerSource::Intrinsics() const {
    const int width = camera_.width();
    const int height = camera_.height();
    if (calibration_) {
        if (const auto scaled = calibration_->ScaledTo(width, height)) {
            return *scaled;
        }
        // Visible comes through here on every call, so the flag keeps a lasting mismatch to a
        // single log line.
        if (!warned_) {
            warned_ = true;
            engine::Debug::LogWarning(
                "[Tracking] the calibration was made for " + std::to_string(calibration_->width) + "x" +
                std::to_string(calibration_->height) + ", not for the camera's " + std::to_string(width) +
                "x" + std::to_string(height) + ": using the camera's own focal length");
        }
    }
    return CameraIntrinsics::FromFocalLength(width, height, camera_.focalLength());
}

std::vector<engine::ar::MarkerSighting> AprilTagMarkerSource::Visible() const {
    const std::vector<std::uint8_t> grey = camera_.GreyFrame();
    const int width = camera_.width();
    const int height = camera_.height();
    GreyImage image{grey.data(), width, height, width};
    // A picture shorter than its stated size is swapped for an empty one; Track still runs, so its
    // hysteresis counts the frame.
    if (width <= 0 || height <= 0 ||
        grey.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        image = GreyImage{};
    }
    // The pose filters take a step of 0 as a jump to the raw value; 1/60 s keeps them smoothing.
    const double dt = engine::Time::deltaTime() > 0 ? engine::Time::deltaTime() : 1.0 / 60;
    return tracker_->Track(image, Intrinsics(), dt);
}

}  // namespace lumora::frontend

#pragma once
// A camera's pinhole intrinsics, in pixels of its picture (no lens distortion): by default worked
// out from the picture's size and focal length, or read from a calibration file of ours:
//
//   lumora-calibration 1     <- header: format name and version
//   # a comment              <- '#' starts a comment anywhere on a line; blank lines are ignored
//   size 1280 720            <- the picture size the calibration was made at, in pixels
//   focal 910.5 911.2        <- focal lengths fx fy, in pixels
//   centre 641.3 358.9       <- principal point cx cy, in pixels from the top-left edge
//
// Each of the three lines once, in any order. Used for a picture of another size with the same
// shape, the intrinsics are scaled to it.

#include <optional>
#include <string>
#include <string_view>

namespace lumora::frontend {

struct CameraIntrinsics {
    int width = 0;
    int height = 0;
    double fx = 0;
    double fy = 0;
    double cx = 0;
    double cy = 0;

    bool operator==(const CameraIntrinsics&) const = default;

    // Square pixels, the principal point at the picture's centre.
    static CameraIntrinsics FromFocalLength(int width, int height, double focalLength);
    // `fieldOfView` is vertical, in degrees.
    static CameraIntrinsics FromFieldOfView(int width, int height, double fieldOfView);

    // The same camera for a picture of `width` x `height`; empty when its shape differs.
    std::optional<CameraIntrinsics> ScaledTo(int width, int height) const;

    struct ParseResult;
    // `fileName` is only used in messages.
    static ParseResult Parse(std::string_view text, std::string_view fileName);
    static ParseResult Load(const std::string& path);
};

struct CameraIntrinsics::ParseResult {
    std::optional<CameraIntrinsics> intrinsics;
    // Else a message naming the file and the line at fault.
    std::string error;
};

}  // namespace lumora::frontend

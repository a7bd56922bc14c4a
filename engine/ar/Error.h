#pragma once
// What the AR SDK hands its status callbacks when something goes wrong: a code and a readable message.

#include <string>

namespace engine::ar {

struct Error {
    static constexpr int kNone = 0;
    // The device has no camera, or the camera service could not open it.
    static constexpr int kNoCamera = 100;
    static constexpr int kCameraOpenFailed = 101;
    // The open camera stopped giving pictures (unplugged, a device error, a stall).
    static constexpr int kCameraFailed = 102;
    // The target collection file could not be read, or its contents are not a target collection.
    static constexpr int kTargetsNotFound = 200;
    static constexpr int kTargetsMalformed = 201;
    // The tracker is set up for a recognition source this SDK does not offer.
    static constexpr int kUnsupportedTargetSource = 300;

    int code = kNone;
    std::string message;

    bool operator==(const Error&) const = default;
};

// "Error 201: targets.txt line 3: expected 'name id'".
std::string ToString(const Error& error);

}  // namespace engine::ar

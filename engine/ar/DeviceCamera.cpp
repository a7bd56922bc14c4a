/*
 * Turns the flash mode into a torch switch on the installed service, and modes to and from names.
 */
#include "engine/ar/DeviceCamera.h"

#include "engine/ar/CameraService.h"

namespace engine::ar {

const char* ToString(CaptureFlashMode mode) {
    switch (mode) {
        case CaptureFlashMode::Off:
            return "Off";
        case CaptureFlashMode::On:
            return "On";
    }
    return "";
}

void DeviceCamera::SetCaptureFlashMode(CaptureFlashMode mode) {
    captureFlashMode_ = mode;
    // The result is ignored: without a torch the mode still reads back as On.
    CameraService::Current().SetTorch(mode == CaptureFlashMode::On);
}

bool DeviceCamera::hasTorch() const {
    return CameraService::Current().hasTorch();
}

}  // namespace engine::ar

namespace engine {

template <>
std::optional<ar::CaptureFlashMode> TryParse<ar::CaptureFlashMode>(std::string_view text) {
    for (const ar::CaptureFlashMode mode : {ar::CaptureFlashMode::Off, ar::CaptureFlashMode::On}) {
        // The match is exact: "On" parses, "on" and "" give nullopt.
        if (text == ar::ToString(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

}  // namespace engine

#pragma once
// The device camera of the AR rig (placed below the TrackerSdk's entity): its torch mode, applied to
// the installed CameraService every time it is set.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"

namespace engine::ar {

enum class CaptureFlashMode : int32_t { Off = 0, On = 1 };

// "Off", "On"; "" for a value outside the enumeration.
const char* ToString(CaptureFlashMode mode);

class DeviceCamera : public Behaviour {
  public:
    CaptureFlashMode captureFlashMode() const { return captureFlashMode_; }
    // Switches the torch on for On and off for anything else; a value outside the enumeration is kept
    // as it is, so that reading it back gives what was set.
    void SetCaptureFlashMode(CaptureFlashMode mode);
    bool hasTorch() const;

  private:
    CaptureFlashMode captureFlashMode_ = CaptureFlashMode::Off;
};

}  // namespace engine::ar

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<ar::CaptureFlashMode> TryParse<ar::CaptureFlashMode>(std::string_view text);
}  // namespace engine

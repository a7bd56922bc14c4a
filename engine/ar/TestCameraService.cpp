/*
 * Simulates a camera whose outcomes are set in advance. Open and Close are counted even when they
 * fail or change nothing. An opening failure stays in force until cleared, while a failure during
 * use is handed over once.
 */
#include "engine/ar/TestCameraService.h"

#include <utility>

namespace engine::ar {

std::optional<Error> TestCameraService::Open() {
    ++openCount_;
    if (openFailure_) {
        return openFailure_;
    }
    open_ = true;
    return std::nullopt;
}

std::optional<Error> TestCameraService::TakeFailure() {
    // A failure set while the camera is closed stays pending until a later Open succeeds.
    if (!open_ || !failure_) {
        return std::nullopt;
    }
    open_ = false;
    return std::exchange(failure_, std::nullopt);
}

void TestCameraService::Close() {
    ++closeCount_;
    open_ = false;
    // A closed camera turns its torch off, as a phone's does.
    torchOn_ = false;
}

bool TestCameraService::SetTorch(bool on) {
    torchRequests_.push_back(on);
    if (!hasTorch_) {
        return false;
    }
    torchOn_ = on;
    return true;
}

}  // namespace engine::ar

#pragma once
// The camera service tests install: it records every open, close and torch request, and can be told
// to fail opening with a chosen error, to fail while open, or to have no torch.

#include <optional>
#include <vector>

#include "engine/ar/CameraService.h"

namespace engine::ar {

class TestCameraService : public CameraService {
  public:
    std::optional<Error> Open() override;
    void Close() override;
    bool isOpen() const override { return open_; }
    std::optional<Error> TakeFailure() override;
    bool hasTorch() const override { return hasTorch_; }
    bool SetTorch(bool on) override;
    bool torchOn() const override { return torchOn_; }

    // Every later Open fails with `error` until ClearOpenFailure().
    void FailOpeningWith(Error error) { openFailure_ = std::move(error); }
    void ClearOpenFailure() { openFailure_.reset(); }
    // The open camera fails with `error`: the next TakeFailure hands it over and closes the camera.
    void FailWhileOpen(Error error) { failure_ = std::move(error); }
    void SetHasTorch(bool hasTorch) { hasTorch_ = hasTorch; }

    // The value of every SetTorch call, in order, whether or not there was a torch to switch.
    const std::vector<bool>& torchRequests() const { return torchRequests_; }
    int openCount() const { return openCount_; }
    int closeCount() const { return closeCount_; }

  private:
    std::optional<Error> openFailure_;
    std::optional<Error> failure_;
    bool open_ = false;
    bool hasTorch_ = true;
    bool torchOn_ = false;
    std::vector<bool> torchRequests_;
    int openCount_ = 0;
    int closeCount_ = 0;
};

}  // namespace engine::ar

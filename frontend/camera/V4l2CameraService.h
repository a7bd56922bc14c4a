#pragma once
// The AR layer's camera when the player plays through a webcam. Opening it starts the webcam's
// capture. A webcam that cannot be opened, or fails while open, is reported through the AR layer's
// camera error; from then on the player's camera is the virtual table, and a message on screen says
// so for a few seconds. Once on the table, the player stays there for the rest of the run.

#include <optional>
#include <string>

#include "engine/ar/CameraService.h"

namespace lumora::frontend {

class CameraPicture;
class V4l2Camera;
class VirtualTable;

class V4l2CameraService : public engine::ar::CameraService {
  public:
    // The on-screen message: a canvas of this name, drawn over everything, for this long.
    static constexpr const char* kNoticeName = "CameraNotice";
    static constexpr double kNoticeSeconds = 10;

    V4l2CameraService(V4l2Camera& webcam, VirtualTable& table) : webcam_(webcam), table_(table) {}
    ~V4l2CameraService() override;

    std::optional<engine::ar::Error> Open() override;
    void Close() override;
    bool isOpen() const override { return open_; }
    std::optional<engine::ar::Error> TakeFailure() override;
    // A webcam has no torch the game can switch; the virtual table's lamp is one.
    bool hasTorch() const override { return onTable_; }
    bool SetTorch(bool on) override;
    bool torchOn() const override;

    // What the player shows and the detector reads: the webcam, or the table once it failed.
    CameraPicture& picture();
    bool onTable() const { return onTable_; }
    // The message shown when the player fell back to the table; empty before.
    const std::string& notice() const { return notice_; }

  private:
    void FallBack(const std::string& message);

    V4l2Camera& webcam_;
    VirtualTable& table_;
    bool open_ = false;
    bool onTable_ = false;
    std::string notice_;
};

}  // namespace lumora::frontend

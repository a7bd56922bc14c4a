#pragma once
// The markers the player's camera sees when it plays through a webcam: those the webcam's own source
// finds until the webcam fails, then those of the virtual table it fell back to.

#include <memory>

#include "engine/ar/MarkerSource.h"

namespace lumora::frontend {

class V4l2CameraService;

class V4l2MarkerSource : public engine::ar::MarkerSource {
  public:
    V4l2MarkerSource(const V4l2CameraService& camera, std::unique_ptr<engine::ar::MarkerSource> webcam,
                     std::unique_ptr<engine::ar::MarkerSource> table)
        : camera_(camera), webcam_(std::move(webcam)), table_(std::move(table)) {}

    std::vector<engine::ar::MarkerSighting> Visible() const override;

  private:
    const V4l2CameraService& camera_;
    std::unique_ptr<engine::ar::MarkerSource> webcam_;
    std::unique_ptr<engine::ar::MarkerSource> table_;
};

}  // namespace lumora::frontend

#pragma once
// The virtual table's links to the AR layer: a marker source that reports the cards the virtual
// camera sees from the table's known card poses (by marker id, as the detector does; the drawing
// tests and the player benchmark place content with it, the player uses the detector), and a
// camera service whose torch lights the table.

#include "engine/ar/CameraService.h"
#include "engine/ar/MarkerSource.h"

namespace lumora::frontend {

class VirtualTable;

class KnownPoseMarkerSource : public engine::ar::MarkerSource {
  public:
    explicit KnownPoseMarkerSource(const VirtualTable& table) : table_(table) {}
    std::vector<engine::ar::MarkerSighting> Visible() const override;

  private:
    const VirtualTable& table_;
};

class VirtualTableCamera : public engine::ar::CameraService {
  public:
    explicit VirtualTableCamera(VirtualTable& table) : table_(table) {}

    std::optional<engine::ar::Error> Open() override {
        open_ = true;
        return std::nullopt;
    }
    void Close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool hasTorch() const override { return true; }
    bool SetTorch(bool on) override;
    bool torchOn() const override;

  private:
    VirtualTable& table_;
    bool open_ = false;
};

}  // namespace lumora::frontend

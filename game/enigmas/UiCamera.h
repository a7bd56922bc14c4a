#pragma once
// Holds the camera that renders the puzzle canvases. The first one to start is the instance; a
// later one removes itself.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"

namespace Tarvix::Lumora::Tools {

class UiCamera : public engine::Behaviour {
  public:
    // Empty when none lives.
    static UiCamera* Instance() { return _instance.Get(); }

    engine::Camera* Camera() const { return _camera.Get(); }

  protected:
    void Start() override;

  private:
    static engine::Ref<UiCamera> _instance;
    static const engine::StaticReset _instanceReset;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace Tarvix::Lumora::Tools

#pragma once
// The pointing finger of the tutorial's Touch step: while shown it sits on the overlay's plane over
// the entity tagged "Hand", wherever the AR camera sees it.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class TouchFinger : public engine::Behaviour {
  public:
    // Renders the overlay; renders the AR scene.
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> gameCamera;
    // The overlay canvas.
    engine::Ref<engine::RectTransform> canvas;

    // Found each time the finger is shown.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> rectTransform;

    enum class Mode { Void, Follow };
    Mode doAction = Mode::Void;

    void SetModeVoid();
    void SetModeFollow();
    void DoActionVoid();
    void DoActionFollow();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

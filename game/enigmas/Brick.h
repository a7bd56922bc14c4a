#pragma once
// A brick of the brick wall: a press pushes it in (it shows its alternate material) or, pressed
// again, releases it; every press asks the wall to judge the pressed set.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Tarvix::Lumora {

class Brick : public engine::Behaviour {
  public:
    // The material slot of the renderer that changes.
    int _materialIndex = 0;
    engine::Ref<engine::Material> _alternateMaterial;
    // Taken from the renderer on first use when not configured.
    engine::Ref<engine::Material> _defaultMaterial;
    bool _pressed = false;

    bool Pressed() const { return _pressed; }
    void SetPressed(bool value) { _pressed = value; }

    // A press: toggles the brick in the wall's pressed list, swaps its material, asks for a check.
    void MoveBrick();
    // Default to alternate and back; logs an error and keeps its look when it shows neither.
    void SwapMaterial();
    // Back to the default material.
    void ResetMaterial();

  protected:
    void Awake() override;

  private:
    // The slot's material, the default captured; nullptr when there is no such slot.
    engine::Material* CurrentMaterial();
    void ShowMaterial(engine::Material* material);

    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace Tarvix::Lumora

#pragma once
// What draws an entity with materials. As in a mainstream engine, reading material() or materials()
// gives the renderer its own copies of the shared materials (made once, on first use), so that
// changing them leaves the other users of the shared material alone; sharedMaterial() does not.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
  public:
    // The renderer's own copy of its first material (nullptr when it has none).
    Material* material();
    void SetMaterial(Material* value) { SetSharedMaterial(value); }
    Material* sharedMaterial() const { return shared_.empty() ? nullptr : shared_.front(); }
    // Replaces the first material (adds one when there is none).
    void SetSharedMaterial(Material* value);

    // The renderer's own copies of every material.
    std::vector<Material*> materials();
    void SetMaterials(std::vector<Material*> value) { SetSharedMaterials(std::move(value)); }
    const std::vector<Material*>& sharedMaterials() const { return shared_; }
    void SetSharedMaterials(std::vector<Material*> value);

    int sortingOrder = 0;

  private:
    Material* OwnCopy(std::size_t slot);

    std::vector<Material*> shared_;
    // Per slot: whether the material there is this renderer's own copy.
    std::vector<bool> owned_;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {};

}  // namespace engine

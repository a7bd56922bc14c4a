#pragma once
// Lets the event system reach 3D colliders: on a camera, it casts the pointer's ray into the
// scene and reports the colliders on its mask's layers, nearest first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

class PhysicsRaycaster : public Behaviour {
  public:
    LayerMask eventMask = kDefaultRaycastLayers;

    // The camera on the same entity.
    Camera* eventCamera() const;

    std::vector<RaycastResult> Raycast(Vector2 screenPoint);
    // Appends the hits between the camera's near and far planes, nearest first; nothing for a
    // point outside the camera's pixel rectangle.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine

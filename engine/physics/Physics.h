#pragma once
// 3D physics queries and settings: ray casts against the enabled colliders of active entities.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Acceleration of bodies that use gravity; (0, -9.81, 0), restored at every reset.
    static Vector3 gravity;
    // Whether queries see trigger colliders; true by default, as in a mainstream engine.
    static bool queriesHitTriggers;

    // The nearest hit within maxDistance among colliders on the mask's layers; on equal distances
    // the collider enabled first wins.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine

#pragma once
// 2D physics queries in the world x-y plane: point tests and ray casts against the enabled 2D
// colliders of active entities.

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    // nullptr when the ray hit nothing.
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;

    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders (true by default).
    static bool queriesHitTriggers;

    // Colliders that contain the point, in the order they were enabled.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // The first of them, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // The nearest hit along the ray; a collider that contains the origin is hit at distance 0, so
    // distance 0 asks for the collider at the origin point.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine

#pragma once
// What a 3D ray cast reports about the collider it hit.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    // The hit collider's transform (nullptr for an empty hit).
    Transform* transform() const;
    // The rigid body the hit collider belongs to, on its entity or a parent.
    Rigidbody* rigidbody() const;
};

}  // namespace engine

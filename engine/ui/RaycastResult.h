#pragma once
// One thing the pointer's ray met: an interface graphic or a 3D collider.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct RaycastResult {
    Ref<Entity> entity;
    // The graphic hit, for an interface result.
    Ref<Graphic> graphic;
    // The collider hit, for a 3D result.
    Ref<Collider> collider;
    // The raycaster that found it.
    Ref<Behaviour> module;
    // Along the ray from the camera; 0 on an overlay canvas.
    float distance = 0;
    Vector2 screenPosition{0, 0};
    Vector3 worldPosition{0, 0, 0};
    Vector3 worldNormal{0, 0, 0};
    int sortingOrder = 0;
    // Draw order within its canvas: a higher depth is drawn later, on top.
    int depth = 0;

    bool isValid() const { return static_cast<bool>(entity); }
};

}  // namespace engine

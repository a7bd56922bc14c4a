/*
 * Turns a screen point into a camera ray and copies each physics hit into a RaycastResult, leaving
 * graphic, sortingOrder and depth at their defaults. Hits are appended in the order
 * Physics::RaycastAll returns them, with no sorting here.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

Camera* PhysicsRaycaster::eventCamera() const {
    return GetComponent<Camera>();
}

std::vector<RaycastResult> PhysicsRaycaster::Raycast(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    Raycast(screenPoint, results);
    return results;
}

void PhysicsRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    Camera* camera = eventCamera();
    // The camera is looked up on each call, so a missing or disabled one simply adds no results.
    if (camera == nullptr || !camera->IsActiveAndEnabled() || !camera->pixelRect().Contains(screenPoint)) {
        return;
    }
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // Near 1 and far 101 give a cast length of 100.
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, eventMask)) {
        RaycastResult result;
        result.entity = &hit.collider->entity();
        result.collider = hit.collider;
        result.module = this;
        result.distance = hit.distance;
        result.screenPosition = screenPoint;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        results.push_back(std::move(result));
    }
}

}  // namespace engine

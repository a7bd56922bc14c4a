/*
 * Maps screen points onto the planes of interface rectangles, and world points back to the screen.
 * The rectangle queries first bring the canvas layout up to date, then build a ray and intersect
 * it with the plane spanned by the transform's x and y axes. A null camera selects the overlay
 * case: world x and y are taken as pixels, and the plane may lie on either side of the ray's
 * start. IntersectPlane and ScreenPointToRay update no layout themselves.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Must run before the matrix or rect is read, or the answer would be for the old placement. A
// transform with no canvas above it is used as it stands.
void UpdateCanvasOf(const Transform& transform) {
    if (auto* canvas = transform.entity().GetComponentInParent<Canvas>(true)) {
        canvas->rootCanvas().UpdateLayout();
    }
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(Camera* camera, Vector2 screen) {
    if (camera != nullptr) {
        return camera->ScreenPointToRay({screen.x, screen.y, 0});
    }
    return Ray({screen.x, screen.y, 0}, {0, 0, 1});
}

std::optional<RectPlaneHit> RectTransformUtility::IntersectPlane(const Matrix4x4& localToWorld,
                                                                 const Ray& ray, bool bothWays) {
    const Vector3 origin{localToWorld[3]};
    const Vector3 u{localToWorld[0]};
    const Vector3 v{localToWorld[1]};
    const Vector3 normal = glm::cross(u, v);
    const float facing = glm::dot(ray.direction, normal);
    // Scaling the threshold by the normal's length keeps it independent of the rectangle's scale.
    // Parallel or zero axes give a zero normal and end here too, which keeps collapsed rectangles
    // away from the divisions by facing and det.
    if (std::abs(facing) <= 1e-12f * glm::length(normal) || !std::isfinite(facing)) {
        return std::nullopt;
    }
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    // An overlay ray starts at z 0 and heads along +z, so a rectangle at z -5 is met at distance
    // -5; bothWays keeps that hit.
    if (distance < 0 && !bothWays) {
        return std::nullopt;
    }
    RectPlaneHit hit;
    hit.world = ray.GetPoint(distance);
    // The point in the plane's own axes: solve offset = x u + y v.
    const Vector3 offset = hit.world - origin;
    // Taking dot products with u and v gives two equations, solved by Cramer's rule, so the axes
    // may be scaled or skewed. With u = (2, 0, 0), v = (0, 3, 0) and offset (4, 3, 0): uu 4, uv 0,
    // vv 9, ou 8, ov 9, det 36, so local is (72/36, 36/36) = (2, 1).
    const float uu = glm::dot(u, u);
    const float uv = glm::dot(u, v);
    const float vv = glm::dot(v, v);
    const float ou = glm::dot(offset, u);
    const float ov = glm::dot(offset, v);
    const float det = uu * vv - uv * uv;
    hit.local = {(vv * ou - uv * ov) / det, (uu * ov - uv * ou) / det};
    hit.distance = distance;
    return hit;
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect,
                                                                                Vector2 screen,
                                                                                Camera* camera) {
    UpdateCanvasOf(rect);
    const auto hit =
        IntersectPlane(rect.localToWorldMatrix(), ScreenPointToRay(camera, screen), camera == nullptr);
    if (!hit) {
        return std::nullopt;
    }
    return hit->world;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                                                Vector2 screen,
                                                                                Camera* camera) {
    UpdateCanvasOf(rect);
    const auto hit =
        IntersectPlane(rect.localToWorldMatrix(), ScreenPointToRay(camera, screen), camera == nullptr);
    if (!hit) {
        return std::nullopt;
    }
    return hit->local;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, Camera* camera) {
    // This call also updates the layout, so rect.rect() has to be read after it.
    const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    return local && rect.rect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* camera, Vector3 world) {
    if (camera == nullptr) {
        return {world.x, world.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Camera* RectTransformUtility::EventCameraOf(const Transform& transform) {
    auto* canvas = transform.entity().GetComponentInParent<Canvas>(true);
    return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

// Can add a component to the entity, so it is more than a lookup.
RectTransform& RectTransformUtility::EnsureRectTransform(Entity& entity) {
    if (auto* rect = dynamic_cast<RectTransform*>(&entity.transform())) {
        return *rect;
    }
    return entity.AddComponent<RectTransform>();
}

}  // namespace engine

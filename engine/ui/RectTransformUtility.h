#pragma once
// Conversions between screen pixels and the rectangles of interface entities. The camera is the
// one that sees the rectangle's canvas: nullptr for an overlay, whose world space is screen pixels.

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera;
class Entity;

// Where a ray meets the plane of a rectangle.
struct RectPlaneHit {
    Vector3 world{0, 0, 0};
    Vector2 local{0, 0};
    // Along the ray, from its origin.
    float distance = 0;
};

class RectTransformUtility {
  public:
    // The ray through a screen point: from the camera, or for no camera straight along +z.
    static Ray ScreenPointToRay(Camera* camera, Vector2 screen);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen,
                                                                     Camera* camera);
    // The screen point in the rectangle's local space (its pivot at the origin); empty when the
    // ray misses the rectangle's plane (edge-on, or behind the camera).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen,
                                                                     Camera* camera);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, Camera* camera);
    static Vector2 WorldToScreenPoint(Camera* camera, Vector3 world);
    // The camera that sees the canvas this transform is on (nullptr for an overlay or no canvas).
    static Camera* EventCameraOf(const Transform& transform);

    // The entity's transform as a RectTransform, turning it into one when it is a plain one.
    static RectTransform& EnsureRectTransform(Entity& entity);

    // The plane of a rectangle placed by `localToWorld`: where `ray` meets it. With `bothWays` the
    // ray is a whole line (used for the overlay, whose rays have no origin).
    static std::optional<RectPlaneHit> IntersectPlane(const Matrix4x4& localToWorld, const Ray& ray,
                                                      bool bothWays);
};

}  // namespace engine

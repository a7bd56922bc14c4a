#pragma once
// Collider shapes placed in the world, and the overlap and ray tests between them: oriented
// boxes (separating axes) and spheres in 3D; oriented boxes and circles in the x-y plane.

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

struct ShapeHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

struct Shape3D {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    // Unit axes of a box, as columns.
    glm::mat3 axes{1.0f};
    Vector3 halfExtents{0, 0, 0};
    float radius = 0;

    static Shape3D Box(Vector3 center, const Quaternion& rotation, Vector3 halfExtents);
    static Shape3D Sphere(Vector3 center, float radius);
};

bool Overlap(const Shape3D& a, const Shape3D& b);
bool Contains(const Shape3D& shape, Vector3 point);
// The first crossing of the shape's surface within maxDistance; a ray that starts inside the
// shape does not hit it, as with a mainstream engine's 3D ray casts.
std::optional<ShapeHit> Raycast(const Shape3D& shape, const Ray& ray, float maxDistance);

struct Shape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 center{0, 0};
    // Unit axes of a box.
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};
    Vector2 halfExtents{0, 0};
    float radius = 0;

    static Shape2D Box(Vector2 center, float angleRadians, Vector2 halfExtents);
    static Shape2D Circle(Vector2 center, float radius);
};

struct ShapeHit2D {
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;
};

bool Overlap(const Shape2D& a, const Shape2D& b);
bool Contains(const Shape2D& shape, Vector2 point);
// A ray that starts inside the shape hits it at distance 0, with the normal against the direction,
// as with a mainstream engine's 2D ray casts. `direction` must be normalized.
std::optional<ShapeHit2D> Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance);

}  // namespace engine

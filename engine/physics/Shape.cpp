/*
 * Answers overlap, containment and ray questions for boxes and balls in 3D and 2D. The factory
 * functions build shapes with nonnegative sizes and, for boxes, perpendicular unit axes, and the
 * tests rely on both. Overlap picks a test by the two kinds and hands the round shape first to the
 * mixed ones. Ray casts against boxes work in the box's local frame, where its faces line up with
 * the axes, and turn the result back. Comparisons include equality, so shapes that just touch
 * overlap.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Half the length of a box's shadow on `axis` (scaled by the axis length).
float ProjectedRadius(const Shape3D& box, Vector3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) {
        r += box.halfExtents[i] * std::abs(glm::dot(box.axes[i], axis));
    }
    return r;
}

float ProjectedRadius(const Shape2D& box, Vector2 axis) {
    // Half extents (2, 1) turned by 45 degrees reach about 1.41 + 0.71 = 2.12 along x.
    return box.halfExtents.x * std::abs(glm::dot(box.axisX, axis)) +
           box.halfExtents.y * std::abs(glm::dot(box.axisY, axis));
}

bool BoxesOverlap(const Shape3D& a, const Shape3D& b) {
    // Separating axes: the faces of both boxes, then the cross products of their edges (an edge
    // pair that is parallel adds nothing the face axes do not already test).
    std::array<Vector3, 15> axes{};
    // Counts the filled entries: 6 face axes and up to 9 edge axes. The loop below must stop
    // there, as the rest are zero vectors.
    std::size_t count = 0;
    for (int i = 0; i < 3; ++i) {
        axes[count++] = a.axes[i];
        axes[count++] = b.axes[i];
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            // The cross product of nearly parallel edges is mostly rounding error and gives no
            // dependable direction. For unit axes this limit skips angles below about 0.00001
            // radians.
            if (glm::dot(axis, axis) > 1e-10f) {
                axes[count++] = axis;
            }
        }
    }
    const Vector3 between = b.center - a.center;
    for (std::size_t k = 0; k < count; ++k) {
        const float distance = std::abs(glm::dot(between, axes[k]));
        // One axis with a gap proves the boxes apart. Both sides grow with the axis length, so the
        // edge axes need no normalizing. Half extents 1 and 2 with centers 3 apart along a shared
        // axis give 3 > 3, which is false, so touching boxes overlap.
        if (distance > ProjectedRadius(a, axes[k]) + ProjectedRadius(b, axes[k])) {
            return false;
        }
    }
    return true;
}

Vector3 ClosestPointInBox(const Shape3D& box, Vector3 point) {
    // The transpose of a rotation matrix is its inverse, so this takes the point into the box's
    // frame. With half extents (1, 1, 1), local (3, 0.5, 0) clamps to (1, 0.5, 0), and a point
    // inside comes back unchanged, up to rounding.
    const Vector3 local = glm::transpose(box.axes) * (point - box.center);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return box.center + box.axes * clamped;
}

bool SphereOverlapsBox(const Shape3D& sphere, const Shape3D& box) {
    const Vector3 d = ClosestPointInBox(box, sphere.center) - sphere.center;
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

Vector2 BoxLocal(const Shape2D& box, Vector2 point) {
    const Vector2 d = point - box.center;
    return {glm::dot(d, box.axisX), glm::dot(d, box.axisY)};
}

bool CircleOverlapsBox(const Shape2D& circle, const Shape2D& box) {
    // Clamping in the box's frame finds its point nearest the circle. For half extents (1, 1), a
    // center at local (3, 0) is nearest (1, 0), so a radius of 2 just touches.
    const Vector2 local = glm::clamp(BoxLocal(box, circle.center), -box.halfExtents, box.halfExtents);
    const Vector2 closest = box.center + box.axisX * local.x + box.axisY * local.y;
    const Vector2 d = closest - circle.center;
    return glm::dot(d, d) <= circle.radius * circle.radius;
}

bool BoxesOverlap(const Shape2D& a, const Shape2D& b) {
    // In the plane the edge normals of both boxes suffice; there are no edge cross products to
    // add.
    const std::array<Vector2, 4> axes{a.axisX, a.axisY, b.axisX, b.axisY};
    const Vector2 between = b.center - a.center;
    for (const Vector2& axis : axes) {
        if (std::abs(glm::dot(between, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) {
            return false;
        }
    }
    return true;
}

// Where a ray starting outside a ball of `radius` around `center` first meets it, or a negative
// value when it misses. Works in any dimension.
template <class V>
float RayEntersBall(V center, float radius, V origin, V direction) {
    // Solves t * t + 2 * b * t + c = 0, which assumes a unit direction. From (-5, 0) along +x
    // against radius 1 at the origin, b = -5, c = 24 and the discriminant is 1, so t = 5 - 1 = 4.
    const V m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    const float discriminant = b * b - c;
    // A negative c means the start is inside. A ball behind the start passes this test but makes
    // the result below negative, which callers also take as a miss.
    if (c < 0 || discriminant < 0) {
        return -1;
    }
    return -b - std::sqrt(discriminant);
}

// Slab test of a ray against a box in its local frame: the entry distance and the entered face
// (axis index and sign), or a negative distance for a miss or a start inside.
template <int N, class V>
float RayEntersBox(V halfExtents, V origin, V direction, int& faceAxis, float& faceSign) {
    // The ray is in the box while it is in every slab at once, from the latest entry to the
    // earliest exit. From (-5, 0) along +x with half extents (1, 2), axis 0 gives 4 and 6 and axis
    // 1 sets no limit, so the result is 4 through the face on the -x side.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    faceAxis = 0;
    faceSign = 1;
    for (int i = 0; i < N; ++i) {
        // A parallel ray never crosses this slab's planes: starting outside it misses, otherwise
        // the axis sets no limit. A zero direction skips every axis this way, and `enter` stays at
        // minus infinity, a miss.
        if (std::abs(direction[i]) < 1e-12f) {
            if (std::abs(origin[i]) > halfExtents[i]) {
                return -1;
            }
            continue;
        }
        float near = (-halfExtents[i] - origin[i]) / direction[i];
        float far = (halfExtents[i] - origin[i]) / direction[i];
        if (near > far) {
            std::swap(near, far);
        }
        // The strict comparison leaves a ray that meets an edge or corner exactly with the lower
        // axis.
        if (near > enter) {
            enter = near;
            faceAxis = i;
            // Moving along +axis enters through the face that looks along -axis.
            faceSign = direction[i] > 0 ? -1.0f : 1.0f;
        }
        exit = std::min(exit, far);
        // The ray has left one slab before entering another.
        if (enter > exit) {
            return -1;
        }
    }
    return enter;
}

}  // namespace

Shape3D Shape3D::Box(Vector3 center, const Quaternion& rotation, Vector3 halfExtents) {
    Shape3D s;
    s.kind = Kind::Box;
    s.center = center;
    // Normalizing first keeps the matrix a pure rotation, which its use as an inverse by
    // transposing depends on.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    // A negative half extent would turn the clamp ranges upside down.
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Shape3D Shape3D::Sphere(Vector3 center, float radius) {
    Shape3D s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

bool Overlap(const Shape3D& a, const Shape3D& b) {
    using Kind = Shape3D::Kind;
    if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
        const Vector3 d = b.center - a.center;
        const float reach = a.radius + b.radius;
        return glm::dot(d, d) <= reach * reach;
    }
    if (a.kind == Kind::Sphere) {
        return SphereOverlapsBox(a, b);
    }
    if (b.kind == Kind::Sphere) {
        return SphereOverlapsBox(b, a);
    }
    return BoxesOverlap(a, b);
}

bool Contains(const Shape3D& shape, Vector3 point) {
    if (shape.kind == Shape3D::Kind::Sphere) {
        const Vector3 d = point - shape.center;
        return glm::dot(d, d) <= shape.radius * shape.radius;
    }
    // Absolute values let one comparison per axis cover both opposite faces.
    const Vector3 local = glm::abs(glm::transpose(shape.axes) * (point - shape.center));
    return local.x <= shape.halfExtents.x && local.y <= shape.halfExtents.y && local.z <= shape.halfExtents.z;
}

// A start strictly inside the shape is a miss here, unlike in the 2D cast, because both helpers
// then return a negative distance.
std::optional<ShapeHit> Raycast(const Shape3D& shape, const Ray& ray, float maxDistance) {
    ShapeHit hit;
    if (shape.kind == Shape3D::Kind::Sphere) {
        const float t = RayEntersBall(shape.center, shape.radius, ray.origin, ray.direction);
        if (t < 0 || t > maxDistance) {
            return std::nullopt;
        }
        hit.distance = t;
        hit.point = ray.GetPoint(t);
        const Vector3 out = hit.point - shape.center;
        // At zero radius the hit point can coincide with the center, which leaves no outward
        // direction, so the normal faces back along the ray.
        hit.normal = glm::dot(out, out) > 0 ? glm::normalize(out) : -ray.direction;
        return hit;
    }
    const glm::mat3 toLocal = glm::transpose(shape.axes);
    int faceAxis = 0;
    float faceSign = 1;
    const float t = RayEntersBox<3>(shape.halfExtents, toLocal * (ray.origin - shape.center),
                                    toLocal * ray.direction, faceAxis, faceSign);
    if (t < 0 || t > maxDistance) {
        return std::nullopt;
    }
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = shape.axes[faceAxis] * faceSign;
    return hit;
}

Shape2D Shape2D::Box(Vector2 center, float angleRadians, Vector2 halfExtents) {
    Shape2D s;
    s.kind = Kind::Box;
    s.center = center;
    const float c = std::cos(angleRadians);
    const float sn = std::sin(angleRadians);
    // The axes are the x and y axes turned by the angle: at 90 degrees they are (0, 1) and (-1,
    // 0).
    s.axisX = {c, sn};
    s.axisY = {-sn, c};
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::abs(radius);
    return s;
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
    using Kind = Shape2D::Kind;
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        const Vector2 d = b.center - a.center;
        const float reach = a.radius + b.radius;
        return glm::dot(d, d) <= reach * reach;
    }
    if (a.kind == Kind::Circle) {
        return CircleOverlapsBox(a, b);
    }
    if (b.kind == Kind::Circle) {
        return CircleOverlapsBox(b, a);
    }
    return BoxesOverlap(a, b);
}

bool Contains(const Shape2D& shape, Vector2 point) {
    if (shape.kind == Shape2D::Kind::Circle) {
        const Vector2 d = point - shape.center;
        return glm::dot(d, d) <= shape.radius * shape.radius;
    }
    const Vector2 local = glm::abs(BoxLocal(shape, point));
    return local.x <= shape.halfExtents.x && local.y <= shape.halfExtents.y;
}

std::optional<ShapeHit2D> Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction,
                                  float maxDistance) {
    ShapeHit2D hit;
    // A start inside or on the edge is a hit on the spot, whatever the direction. Casts without a
    // direction depend on this, and their normal is zero.
    if (Contains(shape, origin)) {
        hit.point = origin;
        hit.normal = -direction;
        return hit;
    }
    float t = -1;
    if (shape.kind == Shape2D::Kind::Circle) {
        t = RayEntersBall(shape.center, shape.radius, origin, direction);
        if (t >= 0) {
            hit.normal = glm::normalize(origin + direction * t - shape.center);
        }
    } else {
        int faceAxis = 0;
        float faceSign = 1;
        // A direction is only rotated, without the center offset that BoxLocal subtracts. Its
        // length stays the same, so t is still a world distance.
        const Vector2 localDirection{glm::dot(direction, shape.axisX), glm::dot(direction, shape.axisY)};
        t = RayEntersBox<2>(shape.halfExtents, BoxLocal(shape, origin), localDirection, faceAxis, faceSign);
        hit.normal = (faceAxis == 0 ? shape.axisX : shape.axisY) * faceSign;
    }
    // A hit at exactly maxDistance counts. On a miss the normal set above is dropped with the rest
    // of the hit.
    if (t < 0 || t > maxDistance) {
        return std::nullopt;
    }
    hit.distance = t;
    hit.point = origin + direction * t;
    return hit;
}

}  // namespace engine

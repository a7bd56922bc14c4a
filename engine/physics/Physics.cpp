/*
 * Casts a 3D ray by testing the physics system's live colliders one by one, after a layer and
 * trigger filter, and sorts the hits by distance. Both Raycast overloads end in RaycastAll and
 * take its front element, so they share its filters and tie order.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

const StaticReset resetPhysics([] {
    Physics::gravity = kDefaultGravity;
    Physics::queriesHitTriggers = true;
});

}  // namespace

Vector3 Physics::gravity = kDefaultGravity;
bool Physics::queriesHitTriggers = true;

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    auto* system = Runtime::Instance().FindSystem<PhysicsSystem>();
    // A zero direction, which Ray leaves as it is, gives no line to follow.
    if (system == nullptr || glm::dot(ray.direction, ray.direction) == 0 || maxDistance < 0) {
        return hits;
    }
    for (Collider* collider : system->Colliders()) {
        if (!LayerMask::Contains(layerMask, collider->entity().layer) ||
            (collider->isTrigger && !queriesHitTriggers)) {
            continue;
        }
        if (auto hit = collider->Raycast(ray, maxDistance)) {
            hits.push_back(*hit);
        }
    }
    // Stability carries the system's enable order through ties, and Raycast relies on it when it
    // takes the front.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
    // The Ray constructor normalizes, so maxDistance counts world units whatever the length of
    // `direction`.
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

}  // namespace engine

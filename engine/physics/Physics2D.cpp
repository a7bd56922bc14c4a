/*
 * Runs 2D point tests and ray casts over one filtered candidate list taken from the physics
 * system. The point tests ask the collider itself, while the ray cast works on its world shape and
 * sorts what it hits. The single-result queries return the first match or the front of the sorted
 * list, so the enable order decides between equals.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

const StaticReset resetPhysics2D([] { Physics2D::queriesHitTriggers = true; });

// Keeps the system's order while filtering by layer and trigger setting. Without a physics system
// the list is empty.
std::vector<Collider2D*> Candidates(int layerMask) {
    std::vector<Collider2D*> found;
    if (auto* system = Runtime::Instance().FindSystem<PhysicsSystem>()) {
        for (Collider2D* collider : system->Colliders2D()) {
            if (LayerMask::Contains(layerMask, collider->entity().layer) &&
                (!collider->isTrigger || Physics2D::queriesHitTriggers)) {
                found.push_back(collider);
            }
        }
    }
    return found;
}

}  // namespace

bool Physics2D::queriesHitTriggers = true;

Transform* RaycastHit2D::transform() const {
    return collider != nullptr ? &collider->transform() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> found = Candidates(layerMask);
    std::erase_if(found, [point](Collider2D* c) { return !c->OverlapPoint(point); });
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    for (Collider2D* collider : Candidates(layerMask)) {
        if (collider->OverlapPoint(point)) {
            return collider;
        }
    }
    return nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> hits;
    // Dividing by this length keeps distances in world units: (3, 4) has length 5 and becomes
    // (0.6, 0.8).
    const float length = glm::length(direction);
    if (distance < 0) {
        return hits;
    }
    // Without a direction only the colliders at the origin can be hit.
    const Vector2 unit = length > 0 ? direction / length : Vector2{0, 0};
    const float reach = length > 0 ? distance : 0.0f;
    for (Collider2D* collider : Candidates(layerMask)) {
        // The qualifier is needed: inside this class a plain Raycast finds the member function and
        // hides the one for shapes.
        if (auto hit = engine::Raycast(collider->WorldShape(), origin, unit, reach)) {
            hits.push_back({collider, hit->point, hit->normal, hit->distance});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    // The default hit has a null collider and so tests false.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine

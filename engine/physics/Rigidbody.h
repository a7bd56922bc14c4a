#pragma once
// A rigid body: moves its entity by its velocity at every fixed step and, unless kinematic,
// falls under gravity and takes forces. There is no collision response; colliders only report
// trigger contacts.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode : int {
    // Continuous, scaled by the fixed step and divided by the mass.
    Force = 0,
    // Instant, divided by the mass.
    Impulse = 1,
    // Instant, whatever the mass.
    VelocityChange = 2,
    // Continuous, scaled by the fixed step, whatever the mass.
    Acceleration = 5,
};

class Rigidbody : public Behaviour {
  public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    // Linear damping per second.
    float drag = 0;
    float angularDrag = 0.05f;
    // World units per second.
    Vector3 velocity{0, 0, 0};
    // Radians per second about each world axis.
    Vector3 angularVelocity{0, 0, 0};

    // Applied at the next fixed step; kinematic bodies ignore forces.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Places the body at `position` at the next fixed step (kinematic or not).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    Vector3 position() const;
    Quaternion rotation() const;

    // One fixed step of `dt` seconds: gravity and forces change the velocity, then the body moves
    // by it (semi-implicit Euler). Called by the physics system.
    void Step(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector3 pendingAcceleration_{0, 0, 0};
    Vector3 pendingVelocityChange_{0, 0, 0};
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
};

}  // namespace engine

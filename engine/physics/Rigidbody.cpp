/*
 * Collects requests between steps and applies them in Step. AddForce, MovePosition and
 * MoveRotation write only pending fields, which Step uses and then clears, so a request acts for
 * one step. The physics system calls Step on bodies that OnEnable has added.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// The smallest mass a body is given, so that forces never divide by zero.
constexpr float kMinimumMass = 1e-7f;

}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    const float m = std::max(mass, kMinimumMass);
    switch (mode) {
        case ForceMode::Force:
            // Requests add up until the step: forces 10 and 20 on mass 2 give an acceleration of
            // 15.
            pendingAcceleration_ += force / m;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::MovePosition(Vector3 target) {
    // A second call before the step replaces the first target.
    pendingPosition_ = target;
}

void Rigidbody::MoveRotation(Quaternion target) {
    pendingRotation_ = glm::normalize(target);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::Step(float dt) {
    Transform& t = transform();
    if (pendingPosition_) {
        t.SetPosition(*pendingPosition_);
    }
    if (pendingRotation_) {
        t.SetRotation(*pendingRotation_);
    }
    // A kinematic body is moved only by MovePosition / MoveRotation: it ignores forces, gravity
    // and its velocity, which it keeps for when it becomes dynamic again.
    if (!isKinematic) {
        Vector3 acceleration = pendingAcceleration_;
        if (useGravity) {
            acceleration += Physics::gravity;
        }
        // dt scales only the acceleration. From rest, default gravity over 0.02 s gives a y
        // velocity of -0.1962, which the move below already uses.
        velocity += pendingVelocityChange_ + acceleration * dt;
        // The clamp keeps strong drag from reversing the motion: drag 60 at dt 0.02 gives 1 - 1.2
        // = -0.2, raised to 0.
        velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
        angularVelocity *= std::clamp(1.0f - angularDrag * dt, 0.0f, 1.0f);
        if (!pendingPosition_) {
            t.SetPosition(t.position() + velocity * dt);
        }
        const float spin = glm::length(angularVelocity);
        // The zero test guards the division that makes the unit axis. Multiplying on the left
        // turns the body about world axes.
        if (!pendingRotation_ && spin > 0) {
            t.SetRotation(glm::angleAxis(spin * dt, angularVelocity / spin) * t.rotation());
        }
    }
    // Cleared for kinematic bodies too, so forces added meanwhile do not burst out once the body
    // is dynamic.
    pendingAcceleration_ = {0, 0, 0};
    pendingVelocityChange_ = {0, 0, 0};
    pendingPosition_.reset();
    pendingRotation_.reset();
}

void Rigidbody::OnEnable() {
    Runtime::Instance().System<PhysicsSystem>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto* system = Runtime::Instance().FindSystem<PhysicsSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine

/*
 * Steps rigid bodies through gravity, the force modes and the kinematic state, and compares
 * velocity and position with values worked out by hand. The fixture sets the fixed step to the
 * length of a frame, so Tick and Frames advance the bodies by a known number of steps of 1/64
 * second. The expected values depend on that, as they count whole steps.
 */
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/testing.h"

namespace engine {
namespace {

class RigidbodyTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // With one fixed step per frame, Frames(64) is exactly one simulated second; another ratio
        // would upset the step counts below.
        Time::SetFixedDeltaTime(kFrame);
    }

    Rigidbody& Body(float mass = 1) {
        Rigidbody& body = Entity::Create("Body").AddComponent<Rigidbody>();
        body.mass = mass;
        return body;
    }
};

TEST_F(RigidbodyTest, GravityAcceleratesThenMovesOverExactFixedSteps) {
    Rigidbody& body = Body();
    body.transform().SetPosition({1, 10, 0});
    Frames(64);
    // Semi-implicit Euler: after n steps, v = n g dt and y falls by g dt^2 n (n + 1) / 2.
    const float g = 9.81f;
    const float dt = 1.0f / 64;
    EXPECT_NEAR(body.velocity.y, -g, 1e-4f);
    // For n = 64 the fall is 9.81 * 2080 / 4096, about 4.98, where the continuous formula would
    // give 4.905.
    EXPECT_NEAR(body.transform().position().y, 10 - g * dt * dt * 64 * 65 / 2, 1e-4f);
    EXPECT_FLOAT_EQ(body.transform().position().x, 1);

    Physics::gravity = {0, 0, 0};
    body.velocity = {0, 0, 0};
    const Vector3 stopped = body.transform().position();
    Frames(3);
    EXPECT_EQ(body.transform().position(), stopped);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float expected;
    };
    // With mass 2 and a push of 4, Force gives 4 / 2 / 64 = 0.03125 and Acceleration, which
    // ignores mass, 0.0625. Impulse divides by the mass but not by the step count, giving 2, and
    // VelocityChange uses the 4 as it is.
    const std::vector<Case> cases = {
        {ForceMode::Force, 4.0f / 2 / 64},
        {ForceMode::Acceleration, 4.0f / 64},
        {ForceMode::Impulse, 4.0f / 2},
        {ForceMode::VelocityChange, 4.0f},
    };
    for (const Case& c : cases) {
        Rigidbody& body = Body(2);
        body.useGravity = false;
        body.AddForce({4, 0, 0}, c.mode);
        EXPECT_EQ(body.velocity.x, 0) << "before the step";
        Tick();
        EXPECT_FLOAT_EQ(body.velocity.x, c.expected);
        // Together with the tick above this makes 64 steps. The first one already moves at the new
        // velocity, so the distance after one second equals the speed.
        Frames(63);
        EXPECT_FLOAT_EQ(body.velocity.x, c.expected) << "applied once";
        EXPECT_NEAR(body.transform().position().x, c.expected, 1e-5f) << "one second at that speed";
        DestroyImmediate(&body.entity());
    }
}

TEST_F(RigidbodyTest, AKinematicBodyDoesNotFallUntilItIsDynamicAgain) {
    Rigidbody& body = Body();
    body.isKinematic = true;
    // A kinematic body must drop the impulse, not store it: once dynamic again, it shows only one
    // step of gravity in its velocity.
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Frames(10);
    EXPECT_EQ(body.transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(body.velocity, Vector3(0, 0, 0));

    // The move is requested here and checked after the next step.
    body.MovePosition({2, 3, 4});
    Tick();
    EXPECT_EQ(body.transform().position(), Vector3(2, 3, 4));

    body.isKinematic = false;
    Tick();
    const float dt = 1.0f / 64;
    EXPECT_FLOAT_EQ(body.velocity.y, -9.81f * dt);
    // The first dynamic step updates the velocity and then moves by it, so y drops by 9.81 / 4096,
    // about 0.0024.
    EXPECT_FLOAT_EQ(body.transform().position().y, 3 - 9.81f * dt * dt);

    body.isKinematic = true;
    const Vector3 held = body.transform().position();
    Frames(5);
    EXPECT_EQ(body.transform().position(), held);
    // Disabled before it becomes dynamic, so that no step can move it in between.
    body.SetEnabled(false);
    body.isKinematic = false;
    Frames(5);
    EXPECT_EQ(body.transform().position(), held) << "a disabled body stays put";
}

}  // namespace
}  // namespace engine

/*
 * Checks when trigger contacts are reported and which collider shapes count as overlapping. The
 * fixture gives its entities a logging behaviour that writes to one shared list, so a test moves
 * colliders, runs frames, then takes the list and compares it. Contacts are found during a physics
 * step, so a move has no effect on the log until the next tick. Shape tests skip the stepping and
 * ask two colliders directly.
 */
#include "engine/physics/PhysicsSystem.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing.h"

namespace engine {
namespace {

// Writes down every trigger contact its entity is told about, as "<own name> < <other name>".
class TriggerLog : public Behaviour {
  public:
    // Points to the fixture's list and is not owned. It has to be set before the first contact, as
    // the handlers use it without a check.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider& other) override {
        lines->push_back(entity().name + " < " + other.entity().name);
    }
    // The different separator shows in the log that the 2D callback ran.
    void OnTriggerEnter2D(Collider2D& other) override {
        lines->push_back(entity().name + " <2D " + other.entity().name);
    }
};

class PhysicsSystemTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Makes one fixed step as long as one frame, so a single Tick is enough for a move to be
        // noticed.
        Time::SetFixedDeltaTime(kFrame);
    }

    // Both triggers and solids get a log, which lets tests see that the two sides of a contact are
    // told. The list is attached before any step can run.
    template <class C>
    C& Make(const std::string& name, Vector3 position, bool trigger) {
        Entity& e = Entity::Create(name);
        e.transform().SetPosition(position);
        e.AddComponent<TriggerLog>().lines = &lines;
        C& collider = e.AddComponent<C>();
        collider.isTrigger = trigger;
        return collider;
    }

    void MoveTo(Component& c, Vector3 position) { c.transform().SetPosition(position); }

    // Hands over the lines and leaves the list empty, so the next check sees new contacts alone.
    std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

TEST_F(PhysicsSystemTest, ATriggerFiresOnceWhenTheContactBeginsOnBothEntities) {
    auto& zone = Make<BoxCollider>("Zone", {0, 0, 0}, true);
    auto& hand = Make<SphereCollider>("Hand", {3, 0, 0}, false);
    Frames(2);
    EXPECT_TRUE(TakeLines().empty());

    // The box ends at x 0.5 and the sphere of radius 0.5 begins at 0.4, so they overlap.
    MoveTo(hand, {0.9f, 0, 0});
    Tick();
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Zone < Hand", "Hand < Zone"}));
    MoveTo(hand, {0.2f, 0, 0});
    Frames(5);
    EXPECT_TRUE(TakeLines().empty()) << "a lasting contact calls again";

    MoveTo(hand, {3, 0, 0});
    // This tick while apart is needed: it ends the old contact, so that coming back counts as a
    // new one.
    Tick();
    MoveTo(hand, {0, 0.9f, 0});
    Tick();
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Zone < Hand", "Hand < Zone"}));

    // Switching the trigger off and on again begins a new contact.
    zone.SetEnabled(false);
    // A step must run while the trigger is disabled, or the contact would never be seen to end.
    Tick();
    zone.SetEnabled(true);
    Tick();
    EXPECT_EQ(TakeLines().size(), 2u);
}

TEST_F(PhysicsSystemTest, ContactsNeedATriggerAndAnotherEntity) {
    Make<BoxCollider>("Solid", {0, 0, 0}, false);
    Make<SphereCollider>("Other solid", {0.5f, 0, 0}, false);
    // Two triggers sit on one entity and overlap fully, yet must not report each other. They are
    // 10 units away so that they do not touch the solids.
    auto& a = Make<BoxCollider>("Twin", {10, 0, 0}, true);
    a.entity().AddComponent<SphereCollider>().isTrigger = true;
    Frames(3);
    EXPECT_TRUE(TakeLines().empty());
}

TEST_F(PhysicsSystemTest, AMovingBodyEntersATriggerOnce) {
    Make<BoxCollider>("Gate", {0, 0, 0}, true).size = {1, 4, 4};
    auto& ball = Make<SphereCollider>("Ball", {-2, 0, 0}, false);
    auto& body = ball.entity().AddComponent<Rigidbody>();
    // Without gravity the ball stays at y 0 and moves along x alone.
    body.useGravity = false;
    body.velocity = {2, 0, 0};
    // At 2 units per second the ball goes from x -2 to 2, overlapping the gate between about -1
    // and 1, so it both enters and leaves in this time.
    Advance(2.0);
    EXPECT_NEAR(ball.transform().position().x, 2, 1e-4f);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Gate < Ball", "Ball < Gate"}));
}

TEST_F(PhysicsSystemTest, ShapesOverlapWhereTheyReach) {
    struct Case {
        std::string what;
        bool sphereA;
        bool sphereB;
        Vector3 positionB;
        Vector3 eulerB;
        bool overlap;
    };
    // A is a unit cube or a sphere of radius 0.5 at the origin; so is B.
    const std::vector<Case> cases = {
        {"box, box apart", false, false, {1.1f, 0, 0}, {0, 0, 0}, false},
        {"box, box turned 45 degrees reaches with its corner", false, false, {1.1f, 0, 0}, {0, 0, 45}, true},
        {"box, box turned 45 degrees just apart", false, false, {1.25f, 0, 0}, {0, 0, 45}, false},
        {"box, box turned 45 degrees off a corner", false, false, {0.95f, 0.95f, 0}, {0, 0, 45}, false},
        {"box, box apart only across a pair of edges",
         false,
         false,
         {-1.2f, -1.15f, 0.25f},
         {45, 45, 0},
         false},
        {"box, box turned about two axes, overlapping",
         false,
         false,
         {-0.9f, -0.85f, 0.25f},
         {45, 45, 0},
         true},
        {"box, box overlapping faces", false, false, {0.9f, 0.3f, -0.2f}, {10, 20, 30}, true},
        {"sphere, sphere touching", true, true, {1, 0, 0}, {0, 0, 0}, true},
        {"sphere, sphere apart", true, true, {0.72f, 0.72f, 0}, {0, 0, 0}, false},
        {"sphere near a box corner", true, false, {0.9f, 0.9f, 0}, {0, 0, 0}, false},
        {"sphere on a box face", true, false, {0.95f, 0.3f, 0}, {0, 0, 0}, true},
        {"sphere at the corner of a turned box", true, false, {1.15f, 0, 0}, {0, 0, 45}, true},
    };
    for (const Case& c : cases) {
        Entity& a = Entity::Create("A");
        Entity& b = Entity::Create("B");
        b.transform().SetPosition(c.positionB);
        b.transform().SetEulerAngles(c.eulerB);
        // The casts give both branches of the conditional the common type it needs.
        Collider& ca = c.sphereA ? static_cast<Collider&>(a.AddComponent<SphereCollider>())
                                 : static_cast<Collider&>(a.AddComponent<BoxCollider>());
        Collider& cb = c.sphereB ? static_cast<Collider&>(b.AddComponent<SphereCollider>())
                                 : static_cast<Collider&>(b.AddComponent<BoxCollider>());
        EXPECT_EQ(ca.Overlaps(cb), c.overlap) << c.what;
        // Overlap must not depend on which collider is asked, so mixed shapes are tried both ways
        // round.
        EXPECT_EQ(cb.Overlaps(ca), c.overlap) << c.what;
        DestroyImmediate(&a);
        DestroyImmediate(&b);
    }
}

TEST_F(PhysicsSystemTest, A2DTriggerFiresOnceOnBothEntities) {
    // The slot lies at z 5 and the token at z 0, so a contact shows that depth is ignored.
    auto& slot = Make<BoxCollider2D>("Slot", {0, 0, 5}, true);
    slot.size = {2, 1};
    slot.transform().SetEulerAngles({0, 0, 90});
    auto& token = Make<CircleCollider2D>("Token", {0, 2, 0}, false);
    Tick();
    EXPECT_TRUE(TakeLines().empty());

    // Turned a quarter, the slot reaches one unit up; the token's radius is 0.5.
    MoveTo(token, {0, 1.45f, 0});
    Frames(4);
    EXPECT_EQ(TakeLines(), (std::vector<std::string>{"Slot <2D Token", "Token <2D Slot"}));
    // The token's left edge is at 0.55, just outside the slot's 0.5, though an unturned slot would
    // reach to 1. This also ends the first contact, so moving to 0.9 begins another.
    MoveTo(token, {1.05f, 0, 0});
    Tick();
    EXPECT_TRUE(TakeLines().empty()) << "apart";
    MoveTo(token, {0.9f, 0, 0});
    Tick();
    EXPECT_EQ(TakeLines().size(), 2u);
}

}  // namespace
}  // namespace engine

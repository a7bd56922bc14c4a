/*
 * Checks ray queries against box and sphere colliders, along with the table of layer names that
 * filters them. The ray tests build a row of named entities along the z axis, cast from near the
 * origin and compare hits by entity name, so a failure prints which object was struck. Distances
 * follow from the default box being a unit cube: one centred at z = 3 is met at 2.5. Layer names
 * and the trigger setting are reached through static calls and members, so they are shared state
 * that a test must set up or put back.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing.h"

namespace engine {
namespace {

// These lie outside the built-in layers looked up below (0, 1, 2, 4 and 5) and have a name only
// because SetUp registers one.
constexpr int kInteractable = 8;
constexpr int kBackground = 9;

class PhysicsTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        // The base set-up comes first: a runtime reset wipes custom layer names, so they must be
        // registered after anything that might reset.
        RuntimeTest::SetUp();
        LayerMask::SetLayerName(kInteractable, "Interactable");
        LayerMask::SetLayerName(kBackground, "Background");
    }

    // Keeps the collider's default size and returns it by reference, so that a test can resize,
    // scale, disable or turn it into a trigger afterwards.
    BoxCollider& Box(const std::string& name, Vector3 position, int layer = 0, Vector3 euler = {0, 0, 0}) {
        Entity& e = Entity::Create(name);
        e.layer = layer;
        e.transform().SetPosition(position);
        e.transform().SetEulerAngles(euler);
        return e.AddComponent<BoxCollider>();
    }

    // A miss becomes the text "nothing", which lets one table of expected names cover hits and
    // misses alike.
    static std::string HitName(const std::optional<RaycastHit>& hit) {
        return hit ? hit->transform()->entity().name : "nothing";
    }
};

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Interactable"), kInteractable);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // Layer 40 has no bit in a 32-bit mask; the lookup answers with an empty name.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // An unknown name adds no bit: the mask is 1 + 256 = 257, the same as without "Nowhere".
    EXPECT_EQ(LayerMask::GetMask({"Default", "Interactable", "Nowhere"}), (1 << 0) | (1 << kInteractable));
    // The reset must drop the names added in SetUp yet keep the built-in ones.
    runtime().Reset();
    EXPECT_EQ(LayerMask::NameToLayer("Interactable"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    Box("Ignored", {0, 0, 1}, 2);
    Box("Near background", {0, 0, 3}, kBackground);
    Box("Interactable", {0, 0, 5}, kInteractable);
    Box("Far interactable", {0, 0, 8}, kInteractable);
    // The direction has length 2 on purpose: the distances expected below are in world units, so
    // the length must not scale them.
    const Ray ray({0, 0, 0}, {0, 0, 2});

    struct Case {
        int mask;
        float maxDistance;
        std::string expected;
        float distance;
    };
    // The default mask skips layer 2, so the box at z = 1 is passed over and the one at 3 is hit;
    // all layers together find the nearer one. The box at z = 5 has its front at 4.5, just beyond
    // a limit of 4.4.
    const std::vector<Case> cases = {
        {kDefaultRaycastLayers, Physics::kInfinity, "Near background", 2.5f},
        {kAllLayers, Physics::kInfinity, "Ignored", 0.5f},
        {LayerMask::GetMask({"Interactable"}), Physics::kInfinity, "Interactable", 4.5f},
        {LayerMask::GetMask({"Interactable"}), 4.4f, "nothing", 0},
        {LayerMask::GetMask({"UI"}), Physics::kInfinity, "nothing", 0},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(ray, c.maxDistance, c.mask);
        ASSERT_EQ(HitName(hit), c.expected) << "mask " << c.mask;
        if (hit) {
            EXPECT_FLOAT_EQ(hit->distance, c.distance);
            EXPECT_EQ(hit->normal, Vector3(0, 0, -1));
            // The ray leaves the origin along +z, so the z of the hit point equals the distance.
            EXPECT_EQ(hit->point, Vector3(0, 0, c.distance));
        }
    }
    std::vector<std::string> all;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, Physics::kInfinity, kAllLayers)) {
        all.push_back(hit.collider->entity().name);
    }
    // Nearest first, with the front faces at 0.5, 2.5, 4.5 and 7.5.
    EXPECT_EQ(all,
              (std::vector<std::string>{"Ignored", "Near background", "Interactable", "Far interactable"}));
}

TEST_F(PhysicsTest, RaycastHitsOrientedBoxesAndSpheres) {
    Box("Diamond", {0, 0, 5}, 0, {0, 45, 0});
    // Scaling x by 3 gives a half width of 1.5, so a ray at x = 1.4 hits and one at 1.6 misses.
    Box("Wide", {0, 3, 5}).transform().SetLocalScale({3, 1, 1});
    auto& sphere = Entity::Create("Ball").AddComponent<SphereCollider>();
    sphere.transform().SetPosition({0, -3, 5});
    sphere.transform().SetLocalScale({1, 2, 1});
    sphere.center = {0.25f, 0, 0};
    // Half the diagonal of a unit square, about 0.707: how far the corners of the box turned by 45
    // degrees reach from its centre.
    const float h = std::sqrt(0.5f);

    struct Case {
        Vector3 origin;
        std::string expected;
        float distance;
        Vector3 normal;
    };
    // At offset x the diamond's front lies at 5 - (h - |x|), so x = 0.6 gives about 4.893, while
    // 0.72 passes outside the corner. The ball has radius 1 around x = 0.25: a ray at 1.2 is 0.95
    // off centre and meets it at 5 - 0.312 = 4.688, and one at 1.3 is 1.05 off and misses.
    const std::vector<Case> cases = {
        {{-0.1f, 0, 0}, "Diamond", 5 - (h - 0.1f), {-h, 0, -h}},
        {{0.6f, 0, 0}, "Diamond", 5 - (h - 0.6f), {h, 0, -h}},
        {{-0.69f, 0, 0}, "Diamond", 5 - (h - 0.69f), {-h, 0, -h}},
        {{0.72f, 0, 0}, "nothing", 0, {}},
        {{1.4f, 3, 0}, "Wide", 4.5f, {0, 0, -1}},
        {{1.6f, 3, 0}, "nothing", 0, {}},
        // The sphere's radius doubles with the largest scale axis, around its shifted centre.
        {{0.25f, -3, 0}, "Ball", 4, {0, 0, -1}},
        {{1.2f, -3, 0}, "Ball", 5 - std::sqrt(1 - 0.95f * 0.95f), {0.95f, 0, -std::sqrt(1 - 0.95f * 0.95f)}},
        {{1.3f, -3, 0}, "nothing", 0, {}},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(Ray(c.origin, {0, 0, 1}));
        ASSERT_EQ(HitName(hit), c.expected) << ToString(c.origin);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-5f) << ToString(c.origin);
            EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-5f) << ToString(c.origin);
        }
    }
}

TEST_F(PhysicsTest, RaycastIgnoresDisabledInactiveAndEnclosingColliders) {
    BoxCollider& disabled = Box("Disabled", {0, 0, 2});
    disabled.SetEnabled(false);
    BoxCollider& inactive = Box("Inactive", {0, 0, 3});
    inactive.entity().SetActive(false);
    BoxCollider& trigger = Box("Trigger", {0, 0, 4});
    trigger.isTrigger = true;
    // Reaches from -2 to 2 on each axis, so the ray starts inside it; such a collider must not be
    // reported, not even when nothing else is left to hit.
    Box("Around the origin", {0, 0, 0}).size = {4, 4, 4};
    const Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_EQ(HitName(Physics::Raycast(ray)), "Trigger");
    // A static setting, so it is put back to true before the later casts, which would otherwise
    // run with triggers left out.
    Physics::queriesHitTriggers = false;
    EXPECT_EQ(HitName(Physics::Raycast(ray)), "nothing");
    Physics::queriesHitTriggers = true;
    disabled.SetEnabled(true);
    EXPECT_EQ(HitName(Physics::Raycast(ray)), "Disabled");
    Destroy(disabled.entity());
    // The tick lets the destruction take effect. The destroyed box has its front at 1.5 and would
    // otherwise still hide the one whose front is at 2.5.
    Tick();
    inactive.entity().SetActive(true);
    EXPECT_EQ(HitName(Physics::Raycast(ray)), "Inactive");
}

}  // namespace
}  // namespace engine

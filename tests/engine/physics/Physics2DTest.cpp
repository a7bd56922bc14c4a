/*
 * Checks point and ray queries against a small fixed scene of 2D colliders. The set-up places four
 * shapes whose rotation, scale, offset or layer changes where they can be hit, and the tests then
 * probe spots that a query ignoring one of these would get wrong. Results are compared by entity
 * name, in the order returned. The scene is rebuilt for each test, so switching colliders off in
 * one does not affect the other.
 */
#include "engine/physics/Physics2D.h"

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/testing.h"

namespace engine {
namespace {

class Physics2DTest : public testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A box 2 wide and 1 high, turned a quarter: it spans x -0.5..0.5, y -1..1.
        auto& upright = Entity::Create("Upright").AddComponent<BoxCollider2D>();
        upright.size = {2, 1};
        upright.transform().SetEulerAngles({0, 0, 90});
        // Scaled by 2: radius 1 around (3, 0).
        auto& coin = Entity::Create("Coin").AddComponent<CircleCollider2D>();
        coin.transform().SetPosition({3, 0, 4});
        // The larger of the two scales sets the radius: 0.5 * 2 = 1. The z of 4 above must not
        // matter to 2D queries.
        coin.transform().SetLocalScale({2, 0.5f, 1});
        // Offset in local space, scaled: centred on (-3, 1), spanning 1 by 1.
        auto& shifted = Entity::Create("Shifted").AddComponent<BoxCollider2D>();
        shifted.transform().SetPosition({-4, 0, 0});
        shifted.transform().SetLocalScale({0.5f, 0.5f, 1});
        // The offset is scaled too: -4 + 2 * 0.5 = -3 for x and 0 + 2 * 0.5 = 1 for y.
        shifted.offset = {2, 2};
        shifted.size = {2, 2};
        // A trigger over part of the coin, on the "Ignore Raycast" layer.
        auto& hidden = Entity::Create("Hidden").AddComponent<CircleCollider2D>();
        // The default raycast mask leaves this layer out, so the shape is found with kAllLayers
        // but not by ordinary queries.
        hidden.entity().layer = 2;
        hidden.isTrigger = true;
        hidden.transform().SetPosition({3.5f, 0, 0});
    }

    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> names;
        for (Collider2D* c : colliders) {
            names.push_back(c->entity().name);
        }
        return names;
    }
};

TEST_F(Physics2DTest, PointQueriesFollowPositionRotationScaleAndOffset) {
    struct Case {
        Vector2 point;
        int mask;
        std::vector<std::string> expected;
    };
    // (0.9, 0) would lie inside Upright if its rotation were ignored, and (-3.6, 0) inside Shifted
    // if its offset were. (3.9, 0) is in both Coin and Hidden, so there the mask decides.
    const std::vector<Case> cases = {
        {{0, 0.9f}, kDefaultRaycastLayers, {"Upright"}}, {{0.9f, 0}, kDefaultRaycastLayers, {}},
        {{3.9f, 0}, kDefaultRaycastLayers, {"Coin"}},    {{3.9f, 0}, kAllLayers, {"Coin", "Hidden"}},
        {{3, 0.9f}, kDefaultRaycastLayers, {"Coin"}},    {{-2.6f, 1.4f}, kDefaultRaycastLayers, {"Shifted"}},
        {{-3.6f, 0}, kDefaultRaycastLayers, {}},         {{3.9f, 0}, LayerMask::GetMask({"UI"}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics2D::OverlapPointAll(c.point, c.mask)), c.expected) << ToString(c.point);
        // The single query must agree with the front of the full list, or return null when that
        // list is empty.
        Collider2D* first = Physics2D::OverlapPoint(c.point, c.mask);
        EXPECT_EQ(first != nullptr ? first->entity().name : "", c.expected.empty() ? "" : c.expected.front());
    }
    // Neither an inactive entity nor a disabled collider may be found. Hidden still covers this
    // point, so the null also depends on the default mask.
    Entity::Find("Coin")->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 0}), nullptr);
    Entity::Find("Upright")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), nullptr);
}

TEST_F(Physics2DTest, RaycastFindsTheNearestColliderOrTheOneAtTheOrigin) {
    struct Case {
        Vector2 origin;
        Vector2 direction;
        float distance;
        std::string expected;
        float hitDistance;
        Vector2 normal;
    };
    // Distances are in world units whatever the direction's length: (3, 0) still gives 9.5 from x
    // -10 to -0.5. Upright's top is at y 1, so a ray from y 10 misses with 8.5 and hits with
    // exactly 9. A ray starting inside a collider reports distance 0 and a normal opposite to its
    // direction.
    const std::vector<Case> cases = {
        {{-10, 0}, {3, 0}, Physics2D::kInfinity, "Upright", 9.5f, {-1, 0}},
        {{10, 0}, {-1, 0}, Physics2D::kInfinity, "Coin", 6, {1, 0}},
        {{0, 10}, {0, -1}, 8.5f, "nothing", 0, {}},
        {{0, 10}, {0, -1}, 9, "Upright", 9, {0, 1}},
        {{3, 0.5f}, {1, 0}, 0, "Coin", 0, {-1, 0}},
        {{1.5f, 0}, {1, 0}, 0, "nothing", 0, {}},
        {{-3, -5}, {0, 1}, 10, "Shifted", 5.5f, {0, -1}},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        // Stops the test on a wrong collider, since the values below would then be compared
        // against another shape.
        ASSERT_EQ(hit ? hit.transform()->entity().name : "nothing", c.expected) << ToString(c.origin);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.hitDistance, 1e-5f) << ToString(c.origin);
            EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-5f) << ToString(c.origin);
            EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.hitDistance)), 0,
                        1e-5f);
        }
    }
}

}  // namespace
}  // namespace engine

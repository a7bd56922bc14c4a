/*
 * Checks how a transform turns angles, parents and scales into world placement, using real
 * entities made in the test runtime. The tests set values through one side of the interface, such
 * as world position or Euler angles, and read them back through another, such as local position or
 * the forward axis. Vectors go through a shared helper with a small tolerance, since rotation
 * maths leaves rounding errors. The later tests cover sibling order, refused parent cycles and the
 * swap of a plain transform for a RectTransform.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine::testing {
namespace {

class TransformTest : public RuntimeTest {};

// Compares per component with a tolerance of 0.001, and prints the whole actual vector whichever
// component is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " " << ToString(actual);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " " << ToString(actual);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what << " " << ToString(actual);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360AndTurnTheLeftHandedAxes) {
    struct Case {
        Vector3 set;
        Vector3 read;
        Vector3 forward;
    };
    // Angles outside the range wrap by whole turns: -30 reads as 330, 380 as 20, and 725 as 725 -
    // 720 = 5. Turning about z leaves forward alone, because forward is the z axis.
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {90, 0, 0}, {0, -1, 0}},
        {{0, 0, 90}, {0, 0, 90}, {0, 0, 1}},
        {{-30, -45, -60}, {330, 315, 300}, math::Euler(-30, -45, -60) * math::kForward},
        {{10, 380, 725}, {10, 20, 5}, math::Euler(10, 20, 5) * math::kForward},
    };
    Entity& e = Entity::Create("E");
    for (const Case& c : cases) {
        e.transform().SetEulerAngles(c.set);
        ExpectNear(e.transform().eulerAngles(), c.read, "euler");
        ExpectNear(e.transform().forward(), c.forward, "forward");
    }
    e.transform().SetEulerAngles({0, 0, 0});
    // The z turn carries the entity's y axis to world -x. The next quarter turn takes local
    // forward to local x, which the first turn has pointed along world +y, hence (0, 1, 0).
    e.transform().Rotate({0, 0, 90});
    e.transform().Rotate({0, 90, 0});                            // about its own (turned) y axis
    ExpectNear(e.transform().forward(), {0, 1, 0}, "own axes");  // about the world y it would be x
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPlacement) {
    Entity& parent = Entity::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    for (const bool worldStays : {true, false}) {
        Entity& child = Entity::Create("Child");
        child.transform().SetPosition({1, 2, 3});
        child.transform().SetParent(&parent.transform(), worldStays);
        if (worldStays) {
            ExpectNear(child.transform().position(), {1, 2, 3}, "world position");
            ExpectNear(child.transform().lossyScale(), {1, 1, 1}, "world scale");
            ExpectNear(child.transform().eulerAngles(), {0, 0, 0}, "world rotation");
        } else {
            ExpectNear(child.transform().localPosition(), {1, 2, 3}, "local position");
            // With worldStays false, (1, 2, 3) becomes a local offset: scaled by 2 it is (2, 4,
            // 6), the quarter turn about y makes it (6, 4, -2), and the parent's x of 10 is added.
            ExpectNear(child.transform().position(), {10 + 6, 4, -2}, "moved with the parent");
        }
        // Holds in both modes, since a local position is the world position seen from the parent.
        ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()),
                   child.transform().localPosition(), "inverse");
        DestroyImmediate(&child);
    }
}

TEST_F(TransformTest, HierarchyEditsKeepOrderAndRefuseCycles) {
    Entity& root = Entity::Create("Root");
    Entity& a = Entity::Create("A", &root);
    Entity& b = Entity::Create("B", &root);
    Entity& c = Entity::Create("C", &root);
    // Starting from A, B, C, this gives C, A, B, and moving A last then gives C, B, A.
    c.transform().SetSiblingIndex(0);
    a.transform().SetAsLastSibling();
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(&root.GetChild(1), &b);
    EXPECT_EQ(a.transform().GetSiblingIndex(), 2u);
    EXPECT_EQ(root.transform().Find("B"), &b.transform());
    // A refused call leaves the root without a parent and logs one error; comparing the full list
    // also rules out further errors.
    root.transform().SetParent(&a.transform());
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Can't make Root a child of A, which is itself or below it."});
}

TEST_F(TransformTest, ARectTransformTakesOverThePlacementOfThePlainOne) {
    Entity& canvas = Entity::Create("Canvas");
    canvas.AddComponent<RectTransform>().sizeDelta = {200, 100};
    Entity& e = Entity::Create("E", &canvas);
    e.transform().SetLocalPosition({5, 6, 7});
    e.transform().SetLocalScale({2, 2, 2});
    // This reference follows the plain transform and must turn false once AddComponent replaces
    // it, so code has to fetch transform() again afterwards.
    Ref<Transform> old(e.transform());
    auto& rect = e.AddComponent<RectTransform>();
    EXPECT_FALSE(old);
    EXPECT_EQ(&e.transform(), &rect);
    ExpectNear(rect.localPosition(), {5, 6, 7}, "local position");
    ExpectNear(rect.localScale(), {2, 2, 2}, "local scale");
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {-20, -20};
    // Stretched anchors start from the canvas size of 200 by 100, and the negative sizeDelta takes
    // 20 off both: 180 by 80. Centred on the pivot, the lower corner is (-90, -40).
    EXPECT_EQ(rect.rect(), (Rect{-90, -40, 180, 80}));
}

}  // namespace
}  // namespace engine::testing

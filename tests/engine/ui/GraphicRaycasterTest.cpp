/*
 * Checks which graphics a canvas raycast lists at a screen point, and in what order. The fixture
 * builds one overlapping layout around screen point (540, 960); the tests change it, cast, and
 * compare the entity names that come back. The tables rely on ForEachCase giving every case a
 * fresh layout: Front is listed again right after the case that turned its raycastTarget off.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiRig.h"

namespace engine::testing {
namespace {

std::vector<std::string> Names(const std::vector<RaycastResult>& results) {
    std::vector<std::string> names;
    for (const RaycastResult& r : results) {
        names.push_back(r.entity ? r.entity->name : "<none>");
    }
    return names;
}

// Back, Back/Child and Front overlap at the canvas centre; Front is drawn last.
class GraphicRaycasterTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        // On screen Back spans x 340 to 740 and y 760 to 1160, Child x 500 to 600 and y 910 to
        // 1010, Front x 440 to 640 and y 860 to 1060. The expected lists follow from these edges.
        back = &MakeImage("Back", canvas->entity(), {0, 0}, {400, 400});
        child = &MakeImage("Child", back->entity(), {10, 0}, {100, 100});
        front = &MakeImage("Front", canvas->entity(), {0, 0}, {200, 200});
        MakeImage("Elsewhere", canvas->entity(), {400, 400}, {50, 50});
    }
    std::vector<std::string> At(Vector2 screen) {
        return Names(canvas->entity().GetComponent<GraphicRaycaster>()->Raycast(screen));
    }

    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* child = nullptr;
    Image* front = nullptr;
};

TEST_F(GraphicRaycasterTest, ListsGraphicsUnderThePointFrontMostFirst) {
    struct Case {
        std::string name;
        std::function<void()> change;
        Vector2 screen;
        std::vector<std::string> expected;
    };
    const Vector2 centre{540, 960};
    // 540 + 150 is 690, past Front's edge at 640 but inside Back's at 740. The changes read the
    // fixture's pointers through `this` when they run, not when the table is built.
    const std::vector<Case> cases = {
        {"all three", [] {}, centre, {"Front", "Child", "Back"}},
        {"only the back one", [] {}, {540 + 150, 960}, {"Back"}},
        {"nothing", [] {}, {10, 10}, {}},
        {"raycastTarget off", [this] { front->raycastTarget = false; }, centre, {"Child", "Back"}},
        {"graphic disabled", [this] { child->SetEnabled(false); }, centre, {"Front", "Back"}},
        {"inactive parent hides its subtree", [this] { back->entity().SetActive(false); }, centre, {"Front"}},
        {"sibling order decides",
         [this] { front->transform().SetAsFirstSibling(); },
         centre,
         {"Child", "Back", "Front"}},
        {"canvas disabled", [this] { canvas->SetEnabled(false); }, centre, {}},
    };
    ForEachCase(cases, [&](const Case& c) {
        c.change();
        EXPECT_EQ(At(c.screen), c.expected) << c.name;
    });
}

TEST_F(GraphicRaycasterTest, ResultsCarryDrawDepthAndTheScreenPoint) {
    const auto results = canvas->entity().GetComponent<GraphicRaycaster>()->Raycast({550, 970});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].graphic.Get(), front);
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_GT(results[1].depth, results[2].depth);
    EXPECT_EQ(results[0].screenPosition, Vector2(550, 970));
    EXPECT_EQ(results[0].distance, 0);
}

TEST_F(GraphicRaycasterTest, HigherSortingOrderComesFirstAcrossCanvases) {
    struct Case {
        int first, second;
        std::vector<std::string> expected;
    };
    // The second case is the telling one: One is enabled first, so "First" leads only if the
    // sorting order decides.
    ForEachCase(std::vector<Case>{{0, 1, {"Second", "First"}}, {1, 0, {"First", "Second"}}},
                [&](const Case& c) {
                    // Takes the fixture's graphics out of the cast; they cover the same centre and
                    // would join the list.
                    canvas->SetEnabled(false);
                    // Between equal sorting orders the canvas enabled later would be in front.
                    Canvas& one = MakeCanvas("One", c.first);
                    MakeImage("First", one.entity(), {0, 0}, {100, 100});
                    Canvas& two = MakeCanvas("Two", c.second);
                    MakeImage("Second", two.entity(), {0, 0}, {100, 100});
                    PointerEventData data;
                    data.position = {540, 960};
                    std::vector<RaycastResult> results;
                    EventSystem::current()->RaycastAll(data, results);
                    EXPECT_EQ(Names(results), c.expected) << c.first << " vs " << c.second;
                });
}

TEST_F(GraphicRaycasterTest, NestedCanvasWithOverrideSortingDrawsAboveItsParent) {
    Entity& nested = Entity::Create("Nested", &back->entity());
    nested.AddComponent<RectTransform>();
    Canvas& inner = nested.AddComponent<Canvas>();
    // By hierarchy alone Popup would be drawn with Back's subtree, below Front. The outer canvas's
    // raycaster has to list it, as Nested has none of its own.
    inner.overrideSorting = true;
    inner.sortingOrder = 5;
    MakeImage("Popup", nested, {0, 0}, {50, 50});
    EXPECT_EQ(At({540, 960}), (std::vector<std::string>{"Popup", "Front", "Child", "Back"}));
}

// Placements are kept between casts: every change to what places a rectangle, made after a first
// cast through the plain fields or the setters, must show in the next one.
TEST_F(GraphicRaycasterTest, ACastSeesPlacementChangesMadeSinceThePreviousOne) {
    struct Case {
        std::string name;
        std::function<void()> change;
        Vector2 screen;
        std::vector<std::string> expected;
    };
    auto rectOf = [](Image* image) { return static_cast<RectTransform*>(&image->transform()); };
    // (640, 1110) lies beyond Front's y range and, before a change, hits Back alone, so a stale
    // placement would lose "Child" from the list.
    const Vector2 childOnly{540 + 100, 960 + 150};
    const std::vector<Case> cases = {
        {"child moved by its field",
         [&] {
             rectOf(child)->anchoredPosition = {100, 150};
         },
         childOnly,
         {"Child", "Back"}},
        {"parent moved carries its child",
         [&] {
             // Back's centre goes to (630, 1110), which takes the Child, 10 further along x, to
             // (640, 1110) with its own fields untouched.
             rectOf(back)->anchoredPosition = {90, 150};
         },
         childOnly,
         {"Child", "Back"}},
        {"parent resized moves a child anchored to its corner",
         [&] {
             rectOf(child)->anchorMin = rectOf(child)->anchorMax = {1, 1};
             rectOf(child)->anchoredPosition = {0, 0};
             // The width stays 400 and the height drops to 300, so the corner holding the Child is
             // at +200, +150. The point is exactly that corner, and Back is still expected: its
             // edge counts as inside.
             rectOf(back)->sizeDelta = {200 + 2 * 100, 300};
         },
         {540 + 200, 960 + 150},
         {"Child", "Back"}},
        {"front grown by its size",
         [&] {
             rectOf(front)->sizeDelta = {800, 800};
         },
         {540 + 300, 960},
         {"Front"}},
        {"front shrunk by its pivot",
         [&] {
             // Front now spans x 540 to 740 and y 960 to 1160, which leaves (490, 910) outside;
             // the Child starts at x 500.
             rectOf(front)->pivot = {0, 0};
         },
         {540 - 50, 960 - 50},
         {"Back"}},
        {"front scaled",
         [&] {
             front->transform().SetLocalScale({3, 3, 1});
         },
         {540 + 280, 960},
         {"Front"}},
        {"front turned away",
         [&] {
             // A half turn about y covers the same area but shows the rectangle's back, which must
             // not be hit.
             front->transform().SetLocalEulerAngles({0, 180, 0});
         },
         {540, 960},
         {"Child", "Back"}},
        {"child moved under another parent",
         [&] { child->transform().SetParent(&front->transform(), false); },
         {540 + 10, 960},
         {"Child", "Front", "Back"}},
    };
    ForEachCase(cases, [&](const Case& c) {
        At(c.screen);  // the first cast places everything
        c.change();
        EXPECT_EQ(At(c.screen), c.expected) << c.name;
    });
}

}  // namespace
}  // namespace engine::testing

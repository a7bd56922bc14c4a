/*
 * Checks how a canvas gets its size and position and how points convert between canvas, screen and
 * world space. A parameterised test builds a camera, a canvas and one image from a table row, lays
 * the canvas out once, then sends sample points through the conversions and back. Two smaller
 * tests cover the placement of a camera canvas and the arithmetic of the scaler. The canvas origin
 * is its centre, so expected corners lie at plus and minus half its size.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiRig.h"

namespace engine::testing {
namespace {

// Points go through float projections and their inverses, so exact equality would be too strict.
// The same margin serves for pixels and canvas units.
constexpr float kPixelTolerance = 1e-3f;

// Compares the axes separately, so a failure shows which coordinate is off; what names the
// conversion that was being checked.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kPixelTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kPixelTolerance) << what;
}

struct MappingCase {
    std::string name;
    RenderMode mode;
    Vector2 screen;
    // Without a reference the canvas is pixel-sized.
    std::optional<Vector2> reference;
    // Weight between the two screen ratios: 0 follows the width, 1 the height. It has no effect in
    // rows without a reference, because they get no scaler.
    float match;
    Rect cameraRect;
    bool orthographic;
    // What the canvas should measure and which pixels it should cover.
    Vector2 expectedSize;
    // Left empty in the world-space row, which skips the checks that read it.
    Rect expectedPixels;
};

// WithParamInterface adds GetParam() to the runtime fixture, so the test body can use both the
// runtime helpers and its table row.
class CanvasMappingTest : public RuntimeTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(CanvasMappingTest, ScreenAndCanvasPointsConvertBothWays) {
    const MappingCase& c = GetParam();
    runtime().settings().screenWidth = static_cast<int>(c.screen.x);
    runtime().settings().screenHeight = static_cast<int>(c.screen.y);
    // The camera stands off the origin and is rotated below, so a conversion that left out its
    // position or rotation would miss the expected points.
    Camera& camera = MakeMainCamera({3, -1, -4});
    camera.transform().SetEulerAngles({10, 20, 0});
    camera.rect = c.cameraRect;
    camera.orthographic = c.orthographic;

    Entity& root = Entity::Create("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = c.mode;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 50;
    // The scaler is added just for rows with a reference. Without it one canvas unit is one pixel
    // in the two screen-space modes, as the InPixels rows expect.
    if (c.reference) {
        CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
        scaler.referenceResolution = *c.reference;
        scaler.matchWidthOrHeight = c.match;
    }
    if (c.mode == RenderMode::WorldSpace) {
        // 400 x 300 units, 1 unit = 1 cm, 8 m in front of the camera and facing it.
        root.transform().SetRotation(camera.transform().rotation());
        // The x and y offsets keep the canvas off the view axis, so its centre does not project to
        // the middle of the screen and a mix-up of the two would show.
        root.transform().SetPosition(camera.transform().TransformPoint({0.5f, 0.25f, 8}));
        root.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        // The size stays in canvas units; with the scale of 0.01 the canvas measures 4 by 3 world
        // units.
        dynamic_cast<RectTransform&>(root.transform()).sizeDelta = {400, 300};
    }
    // Centred at (60, -40) and 50 by 30 in size, so it covers x 35 to 85 and y -55 to -25 on the
    // canvas. The checks in the loop below depend on these numbers.
    Image& element = MakeImage("Element", root, {60, -40}, {50, 30});

    // Lays the canvas out without running a frame. It has to come after the mode, camera, scaler
    // and transform are set, because the size and conversions checked next depend on them.
    canvas.UpdateLayout();
    ExpectNear(canvas.size(), c.expectedSize, "canvas size");
    if (c.mode != RenderMode::WorldSpace) {
        EXPECT_EQ(canvas.pixelRect(), c.expectedPixels);
        // Centre and two opposite corners together pin down both offset and scale. In the
        // CameraSubRectangle row the pixels start at (540, 480) and measure 540 by 960, so the
        // three points are (810, 960), (1080, 1440) and (540, 480).
        ExpectNear(*canvas.CanvasToScreenPoint({0, 0}), c.expectedPixels.center(), "centre");
        ExpectNear(*canvas.CanvasToScreenPoint(c.expectedSize / 2.0f), c.expectedPixels.max(),
                   "top-right corner");
        ExpectNear(*canvas.CanvasToScreenPoint(-c.expectedSize / 2.0f), c.expectedPixels.min(),
                   "bottom-left corner");
    } else {
        // A world-space canvas has no fixed pixel rectangle, so the camera's own projection of the
        // root position supplies the expected centre. Its z is depth and is left out.
        const Vector3 centre = camera.WorldToScreenPoint(root.transform().position());
        ExpectNear(*canvas.CanvasToScreenPoint({0, 0}), {centre.x, centre.y}, "centre");
    }

    // An overlay canvas is drawn without a camera, so the utility functions below get null for it,
    // even though worldCamera was set.
    Camera* eventCamera = c.mode == RenderMode::ScreenSpaceOverlay ? nullptr : &camera;
    EXPECT_EQ(canvas.eventCamera(), eventCamera);
    for (const Vector2 p : {Vector2{0, 0}, Vector2{60, -40}, Vector2{-123.5f, 77.25f}, Vector2{81, 33}}) {
        const std::string at = "canvas point " + ToString(p);
        const Vector2 screen = *canvas.CanvasToScreenPoint(p);
        ExpectNear(*canvas.ScreenToCanvasPoint(screen), p, at);
        // The element's own space is the canvas's moved to its centre.
        RectTransform& rect = element.rectTransform();
        // The element is neither scaled nor rotated against the canvas, so a shift is the whole
        // difference: canvas point (0, 0) becomes (-60, 40), and (60, -40) becomes (0, 0).
        ExpectNear(*RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, eventCamera),
                   p - Vector2{60, -40}, at);
        const Vector3 world = root.transform().TransformPoint({p, 0});
        // A second route to the same pixel: canvas point to world through the root transform, then
        // world to screen. With a null camera this holds because the overlay root is laid out so
        // that world x and y are screen pixels.
        ExpectNear(RectTransformUtility::WorldToScreenPoint(eventCamera, world), screen, at);
        // Half of 50 by 30 is 25 by 15. Of the four points just (60, -40) is inside; (81, 33)
        // passes in x with a distance of 21 but fails in y with 73, so both axes must be tested.
        const bool inside = std::abs(p.x - 60) <= 25 && std::abs(p.y + 40) <= 15;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, screen, eventCamera), inside)
            << at;
    }
}

// Expected sizes are the covered pixels divided by the scale factor. OverlayHalfReference: 1080 /
// 540 = 2, so the height is 1920 / 2 = 960. Matching height: 1920 / 600 = 3.2, so the width is
// 1080 / 3.2 = 337.5. CameraSubRectangle first cuts the screen to 540 by 960 pixels, then divides
// by 540 / 270 = 2, which gives 270 by 480; taking the ratio from the full screen would give 4.
// The lambda at the end uses the row name as the test name, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, CanvasMappingTest,
                         ::testing::Values(MappingCase{"OverlayInPixels",
                                                       RenderMode::ScreenSpaceOverlay,
                                                       {1080, 1920},
                                                       std::nullopt,
                                                       0,
                                                       {0, 0, 1, 1},
                                                       false,
                                                       {1080, 1920},
                                                       {0, 0, 1080, 1920}},
                                           MappingCase{"OverlayHalfReference",
                                                       RenderMode::ScreenSpaceOverlay,
                                                       {1080, 1920},
                                                       Vector2{540, 960},
                                                       0,
                                                       {0, 0, 1, 1},
                                                       false,
                                                       {540, 960},
                                                       {0, 0, 1080, 1920}},
                                           MappingCase{"OverlayOtherAspectMatchingHeight",
                                                       RenderMode::ScreenSpaceOverlay,
                                                       {1080, 1920},
                                                       Vector2{800, 600},
                                                       1,
                                                       {0, 0, 1, 1},
                                                       false,
                                                       {337.5f, 600},
                                                       {0, 0, 1080, 1920}},
                                           MappingCase{"OverlayLandscapeMatchingWidth",
                                                       RenderMode::ScreenSpaceOverlay,
                                                       {1920, 1080},
                                                       Vector2{1280, 720},
                                                       0,
                                                       {0, 0, 1, 1},
                                                       false,
                                                       {1280, 720},
                                                       {0, 0, 1920, 1080}},
                                           MappingCase{"CameraSubRectangle",
                                                       RenderMode::ScreenSpaceCamera,
                                                       {1080, 1920},
                                                       Vector2{270, 480},
                                                       0,
                                                       {0.5f, 0.25f, 0.5f, 0.5f},
                                                       false,
                                                       {270, 480},
                                                       {540, 480, 540, 960}},
                                           MappingCase{"CameraSubRectangleInPixels",
                                                       RenderMode::ScreenSpaceCamera,
                                                       {1080, 1920},
                                                       std::nullopt,
                                                       0,
                                                       {0.25f, 0, 0.5f, 0.5f},
                                                       false,
                                                       {540, 960},
                                                       {270, 0, 540, 960}},
                                           MappingCase{"OrthographicCamera",
                                                       RenderMode::ScreenSpaceCamera,
                                                       {1080, 1920},
                                                       Vector2{1080, 1920},
                                                       0,
                                                       {0, 0, 1, 1},
                                                       true,
                                                       {1080, 1920},
                                                       {0, 0, 1080, 1920}},
                                           MappingCase{"WorldSpace",
                                                       RenderMode::WorldSpace,
                                                       {1080, 1920},
                                                       std::nullopt,
                                                       0,
                                                       {0, 0, 1, 1},
                                                       false,
                                                       {400, 300},
                                                       {}}),
                         [](const auto& test) { return test.param.name; });

using CanvasTest = RuntimeTest;

TEST_F(CanvasTest, CameraCanvasSitsAtPlaneDistanceInFrontOfItsCamera) {
    Camera& camera = MakeMainCamera({1, 2, 3});
    camera.transform().SetEulerAngles({0, 90, 0});
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 25;
    canvas.UpdateLayout();
    // A yaw of 90 degrees turns the forward axis from +z to +x, so 25 units ahead of (1, 2, 3) is
    // (26, 2, 3).
    const Vector3 expected{26, 2, 3};
    const Vector3 actual = canvas.transform().position();
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f);
    // The z of a screen point is the distance along the view direction, which must equal
    // planeDistance.
    EXPECT_NEAR(camera.WorldToScreenPoint(actual).z, 25, 1e-4f);
}

TEST_F(CanvasTest, ScaleFactorFollowsTheMatchMode) {
    struct Case {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchWidthOrHeight;
        float expected;
    };
    // A 1080 x 1920 screen against an 800 x 600 reference: 1.35 by width, 3.2 by height.
    const std::vector<Case> cases = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0,
         1.35f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1,
         3.2f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
         0.5f, std::sqrt(1.35f * 3.2f)},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.35f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0, 3.2f},
        {CanvasScaler::ScaleMode::ConstantPixelSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
    };
    // No canvas is needed, because ScaleFactorFor() takes the screen size as its argument.
    Entity& e = Entity::Create("Canvas");
    CanvasScaler& scaler = e.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {800, 600};
    // Shows up in the ConstantPixelSize case alone, which returns it whatever the screen size; the
    // other cases must not be multiplied by it.
    scaler.scaleFactor = 2;
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        // A match of 0.5 gives the geometric mean, sqrt(1.35 * 3.2), about 2.08, where a plain
        // average would give 2.275. Expand picks the smaller ratio and Shrink the larger.
        EXPECT_NEAR(scaler.ScaleFactorFor({1080, 1920}), c.expected, 1e-5f)
            << "mode " << static_cast<int>(c.mode) << " match " << static_cast<int>(c.match) << " "
            << c.matchWidthOrHeight;
    }
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks how a camera maps between viewport, screen and world, and which camera counts as the main
 * one. The mapping tests run the same assertions over a table of perspective and orthographic
 * setups, with whole and partial viewports, and remove each camera before making the next. Points
 * on the screen carry their distance along the camera's forward axis in z. The selection test
 * enables, disables, retags and destroys cameras to show that the order of enabling decides.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/testing.h"

namespace engine {
namespace {

struct CameraSetup {
    std::string name;
    bool orthographic;
    Rect viewport;
    Vector3 position;
    Vector3 euler;
};

// The viewport is given in fractions of the screen. PixelRectIsTheViewportOverTheScreen picks the
// second entry by index, so keep it in place.
const std::vector<CameraSetup> kSetups = {
    {"perspective, whole screen", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
    {"perspective, sub-rectangle, rotated", false, {0.25f, 0.1f, 0.5f, 0.6f}, {3, -2, 7}, {20, 45, 10}},
    {"orthographic, whole screen", true, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}},
    {"orthographic, sub-rectangle, rotated", true, {0.5f, 0.5f, 0.5f, 0.5f}, {-4, 1, 2}, {-30, 120, 5}},
};

class CameraTest : public testing::RuntimeTest {
  protected:
    Camera& MakeCamera(const CameraSetup& setup) {
        Entity& e = Entity::Create(setup.name);
        e.transform().SetPosition(setup.position);
        e.transform().SetEulerAngles(setup.euler);
        Camera& camera = e.AddComponent<Camera>();
        camera.orthographic = setup.orthographic;
        camera.rect = setup.viewport;
        return camera;
    }

    Camera& MakeCamera(const std::string& name, const std::string& tag) {
        Entity& e = Entity::Create(name);
        e.tag = tag;
        return e.AddComponent<Camera>();
    }
};

// The tolerance applies to each axis on its own, not to the length of the difference.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, PixelRectIsTheViewportOverTheScreen) {
    Camera& camera = MakeCamera(kSetups[1]);
    // The test screen is 1080 by 1920 pixels: 0.25 * 1080 = 270, 0.1 * 1920 = 192, 0.5 * 1080 =
    // 540 and 0.6 * 1920 = 1152.
    EXPECT_EQ(camera.pixelRect(), (Rect{270, 192, 540, 1152}));
    EXPECT_EQ(camera.pixelWidth(), 540);
    EXPECT_EQ(camera.pixelHeight(), 1152);
    EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 1152.0f);

    // Sticks out of the screen on the right and at the bottom. Only the part from 0.75 to 1 across
    // and 0 to 0.5 up is kept: 270 by 960 pixels at (810, 0).
    camera.rect = {0.75f, -0.5f, 0.5f, 1};
    EXPECT_EQ(camera.pixelRect(), (Rect{810, 0, 270, 960}));
}

TEST_F(CameraTest, ScreenAndWorldMappingsInvertEachOther) {
    // The last point lies outside the viewport on purpose, since the mappings must extend past its
    // edges without clamping.
    const std::vector<Vector3> viewportPoints = {
        {0.5f, 0.5f, 1}, {0, 0, 0.3f}, {1, 1, 50}, {0.1f, 0.9f, 7.5f}, {1.3f, -0.2f, 12}};
    for (const CameraSetup& setup : kSetups) {
        Camera& camera = MakeCamera(setup);
        for (Vector3 viewport : viewportPoints) {
            const Vector3 screen = camera.ViewportToScreenPoint(viewport);
            const Vector3 world = camera.ScreenToWorldPoint(screen);
            ExpectNear(camera.WorldToScreenPoint(world), screen, 2e-3f,
                       setup.name + " screen -> world -> screen");
            // Tolerances grow with depth or distance, because the float error of a round trip does
            // too.
            ExpectNear(camera.WorldToViewportPoint(world), viewport, 2e-6f * viewport.z + 1e-5f,
                       setup.name + " viewport round trip");
            ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world,
                       2e-5f * (glm::length(world) + viewport.z), setup.name + " world -> screen -> world");

            const Ray ray = camera.ScreenPointToRay(screen);
            const Vector3 fromOrigin = world - ray.origin;
            // The cross product vanishes when both vectors are parallel, which means the point
            // lies on the ray's line.
            ExpectNear(glm::cross(fromOrigin, ray.direction), {0, 0, 0}, 1e-4f * (1 + viewport.z),
                       setup.name + " ray passes through the point");
            // Projecting onto the forward axis measures depth alone, so the check also holds for
            // rays that start away from the camera's centre line.
            EXPECT_NEAR(glm::dot(ray.origin - camera.transform().position(), camera.transform().forward()),
                        camera.nearClipPlane, 1e-5f)
                << setup.name << " ray starts on the near plane";
        }
        // Destroy takes effect at the end of the frame, so the Tick is what really removes the
        // camera before the next setup.
        Destroy(camera.entity());
        Tick();
    }
}

TEST_F(CameraTest, ScreenPointsMapOntoTheViewVolume) {
    for (const CameraSetup& setup : kSetups) {
        Camera& camera = MakeCamera(setup);
        const Transform& t = camera.transform();
        const float distance = 10;
        const Rect r = camera.pixelRect();
        // An orthographic view is equally high at any depth. A perspective one grows with it: half
        // of a 60 degree field of view at distance 10 gives 10 * tan(30) = 5.77.
        const float halfHeight =
            setup.orthographic ? camera.orthographicSize : distance * std::tan(glm::radians(30.0f));

        ExpectNear(camera.ScreenToWorldPoint({r.center().x, r.center().y, distance}),
                   t.position() + t.forward() * distance, 1e-4f, setup.name + " centre");
        ExpectNear(camera.ScreenToWorldPoint({r.center().x, r.y + r.height, distance}),
                   t.position() + t.forward() * distance + t.up() * halfHeight, 1e-4f,
                   setup.name + " top edge");
        // The half width is the half height times the aspect of the camera's own pixel rectangle,
        // not of the whole screen.
        ExpectNear(camera.ScreenToWorldPoint({r.x, r.center().y, distance}),
                   t.position() + t.forward() * distance - t.right() * halfHeight * camera.aspect(), 1e-4f,
                   setup.name + " left edge");
        // A point behind the camera keeps a negative z, which is how callers can tell it from one
        // in front.
        ExpectNear(camera.WorldToScreenPoint(t.position() - t.forward() * 2.0f),
                   {r.center().x, r.center().y, -2}, 1e-3f, setup.name + " behind the camera");
        if (setup.orthographic) {
            ExpectNear(camera.ScreenPointToRay({r.x, r.y, 0}).direction, t.forward(), 1e-6f,
                       setup.name + " parallel rays");
        }

        // The matrices describe the same projection.
        const Vector3 world = camera.ViewportToWorldPoint({0.2f, 0.7f, 25});
        const Vector4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * Vector4(world, 1);
        // The division by w brings both projections to the same range; w is 1 for an orthographic
        // one. Viewport 0 to 1 becomes -1 to 1, so 0.2 turns into -0.6 and 0.7 into 0.4.
        const Vector3 ndc = Vector3(clip) / clip.w;
        EXPECT_NEAR(ndc.x, 0.2f * 2 - 1, 1e-5f) << setup.name;
        EXPECT_NEAR(ndc.y, 0.7f * 2 - 1, 1e-5f) << setup.name;
        Destroy(camera.entity());
        Tick();
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveEntity) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Untagged", "Untagged");
    Camera& disabled = MakeCamera("Disabled", "MainCamera");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("Inactive", "MainCamera");
    inactive.entity().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = MakeCamera("First", "MainCamera");
    Camera& second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    // The list holds enabled cameras on active entities whatever their tag, in order of enabling.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &first, &second}));

    // Re-enabling puts a camera behind those enabled meanwhile.
    first.SetEnabled(false);
    disabled.SetEnabled(true);
    first.SetEnabled(true);
    // The order is now Untagged, Second, Disabled, First, so Second is the first with the right
    // tag.
    EXPECT_EQ(Camera::main(), &second);
    second.entity().SetActive(false);
    EXPECT_EQ(Camera::main(), &disabled);
    // A changed tag counts at once, without enabling the camera again.
    disabled.entity().tag = "Untagged";
    EXPECT_EQ(Camera::main(), &first);
    Destroy(first.entity());
    Tick();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&untagged, &disabled}));
}

}  // namespace
}  // namespace engine

#pragma once
// A camera: the view of the scene drawn into its rectangle of the screen, and the mappings
// between screen pixels, the viewport and the world. The camera looks along its transform's +z;
// screen pixels start at the bottom-left corner of the screen with y up.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Behaviour {
  public:
    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60;
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // The part of the screen drawn into, in normalized coordinates (0..1 from the bottom-left).
    Rect rect{0, 0, 1, 1};
    // Cameras with a lower depth draw first.
    float depth = 0;
    // Overlay cameras drawn over this one, in order.
    std::vector<Ref<Camera>> cameraStack;

    // `rect`, clamped to the screen, in pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rectangle.
    float aspect() const;

    // Screen pixels (z: distance in front of the camera along its forward) to the world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // World to screen pixels; z is the depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport coordinates (0..1 over the camera's rectangle, z as above) to the world and back.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point: away from the camera's position for a
    // perspective camera, along its forward for an orthographic one.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // The clip-space projection in the usual graphics convention (view space looks along -z,
    // depth -1..1), and the world-to-view matrix of that convention (z flipped).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // The first enabled camera on an active entity tagged "MainCamera", in the order cameras were
    // enabled; nullptr when none.
    static Camera* main();
    // Enabled cameras on active entities, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Half the view's width and height at `distance` in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;
};

}  // namespace engine

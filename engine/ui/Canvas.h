#pragma once
// The root of an interface: a rectangle of W x H canvas units shown over the screen, in front of
// a camera, or placed in the world.
//
// A screen-space canvas maps its local point (0, 0) to the centre of its pixel rectangle (the
// screen for an overlay, the camera's pixel rectangle for ScreenSpaceCamera) and one canvas unit to
// Pw / W by Ph / H pixels, W x H being its size (the pixel size over `scaleFactor`, which a
// CanvasScaler sets). The canvas drives its own transform: an overlay's world space is screen
// pixels (z = 0); a ScreenSpaceCamera canvas sits `planeDistance` in front of its camera, facing
// it and filling its view. A world-space canvas is placed by its transform and is seen through its
// event camera (worldCamera, else the main camera).

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

enum class RenderMode : int { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    // A canvas inside another one draws with its own sortingOrder only when this is set.
    bool overrideSorting = false;
    // Screen pixels per canvas unit of a screen-space canvas.
    float scaleFactor = 1;

    // The entity's transform; the canvas makes it a RectTransform when it wakes.
    RectTransform& rectTransform() const;
    bool isRootCanvas() const;
    // The top-most canvas above this one (this one when it is a root).
    Canvas& rootCanvas();
    // The sorting order it draws with: its own, or its parent canvas's unless overrideSorting.
    int sortingOrderInEffect();
    // The root's mode; ScreenSpaceCamera without a camera acts as an overlay.
    RenderMode renderModeInEffect();
    // The camera that sees it: none for an overlay, worldCamera for ScreenSpaceCamera, worldCamera
    // or else the main camera for a world-space canvas.
    Camera* eventCamera();
    // The pixels it covers on the screen.
    Rect pixelRect();
    // W x H in canvas units.
    Vector2 size() const;

    // Brings the root rectangle and the driven placement up to date with the screen, the camera
    // and the scaler. Every mapping and ray cast does it first.
    void UpdateLayout();

    // Between screen pixels and this canvas's local space (canvas units). Empty when the point
    // does not map: a world-space canvas without a camera, or seen edge-on or from behind.
    std::optional<Vector2> ScreenToCanvasPoint(Vector2 screen);
    std::optional<Vector2> CanvasToScreenPoint(Vector2 canvasPoint);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    bool IsDrivenRoot();
};

}  // namespace engine

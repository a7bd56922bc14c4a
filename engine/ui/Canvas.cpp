/*
 * Lays out canvases and converts points between the screen and canvas units. Most questions go to
 * the outermost canvas, whose render mode and camera hold for the nested ones. UpdateLayout sizes
 * and places a root canvas that is not in world space; the conversions call it first, so that they
 * work with the present screen size and scale. The file also gives the input simulator a function
 * that finds interface entities on the screen.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// A user-interface entity is at the centre of its rectangle, seen through its root canvas.
bool LocateOnScreen(Entity& entity, std::optional<Vector2>& where) {
    // False means that the entity is not on a canvas; true with an empty `where` means that it is,
    // but has no point on the screen.
    auto* rect = dynamic_cast<RectTransform*>(&entity.transform());
    Canvas* canvas = rect != nullptr ? entity.GetComponentInParent<Canvas>(true) : nullptr;
    if (canvas == nullptr) {
        return false;
    }
    Canvas& root = canvas->rootCanvas();
    root.UpdateLayout();
    Camera* camera = root.eventCamera();
    where.reset();
    if (root.renderMode == RenderMode::WorldSpace && camera == nullptr) {
        return true;
    }
    const Vector3 world = rect->TransformPoint(Vector3(rect->rect().center(), 0));
    // A depth of zero or less is not in front of the camera.
    if (camera != nullptr && camera->WorldToScreenPoint(world).z <= 0) {
        return true;
    }
    where = RectTransformUtility::WorldToScreenPoint(camera, world);
    return true;
}

// The initialiser is there for its side effect: it installs the locator when the program's static
// objects are set up.
const bool locatorInstalled = (InputSimulator::SetInterfaceLocator(&LocateOnScreen), true);

}  // namespace

void Canvas::Awake() {
    RectTransformUtility::EnsureRectTransform(entity());
    UpdateLayout();
}

void Canvas::OnEnable() {
    UpdateLayout();
}

RectTransform& Canvas::rectTransform() const {
    return RectTransformUtility::EnsureRectTransform(entity());
}

bool Canvas::isRootCanvas() const {
    const Entity* parent = entity().parent();
    // The search starts at the parent, so that this canvas does not find itself.
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Entity* e = entity().parent(); e != nullptr; e = e->parent()) {
        if (auto* c = e->GetComponent<Canvas>()) {
            // No early exit: the last canvas found on the way up is the outermost.
            root = c;
        }
    }
    return *root;
}

int Canvas::sortingOrderInEffect() {
    const Entity* parent = entity().parent();
    Canvas* above = parent != nullptr ? parent->GetComponentInParent<Canvas>(true) : nullptr;
    if (overrideSorting || above == nullptr) {
        return sortingOrder;
    }
    // Goes up canvas by canvas until one overrides sorting or has none above it.
    return above->sortingOrderInEffect();
}

RenderMode Canvas::renderModeInEffect() {
    Canvas& root = rootCanvas();
    // Without a camera, the camera mode falls back to overlay, so code that sees ScreenSpaceCamera
    // from here can rely on worldCamera being set.
    if (root.renderMode == RenderMode::ScreenSpaceCamera && !root.worldCamera) {
        return RenderMode::ScreenSpaceOverlay;
    }
    return root.renderMode;
}

Camera* Canvas::eventCamera() {
    Canvas& root = rootCanvas();
    switch (renderModeInEffect()) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera.Get();
        case RenderMode::WorldSpace:
            return root.worldCamera ? root.worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() {
    if (renderModeInEffect() != RenderMode::ScreenSpaceOverlay) {
        if (Camera* camera = eventCamera()) {
            return camera->pixelRect();
        }
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::size() const {
    return rectTransform().rect().size();
}

bool Canvas::IsDrivenRoot() {
    return isRootCanvas() && renderModeInEffect() != RenderMode::WorldSpace;
}

void Canvas::UpdateLayout() {
    if (!IsDrivenRoot()) {
        return;
    }
    RectTransform& rect = rectTransform();
    const Rect pixels = pixelRect();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->IsEnabled()) {
        // An enabled scaler overwrites scaleFactor at each layout, so a value set by hand lasts
        // only without one.
        scaleFactor = scaler->ScaleFactorFor(pixels.size());
    }
    const float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = {0.5f, 0.5f};
    // Canvas units are pixels divided by the scale: 1920 x 1080 pixels at scale 2 give 960 x 540
    // units.
    rect.sizeDelta = pixels.size() / scale;

    // In overlay mode world coordinates are screen pixels, which CanvasToScreenPoint relies on
    // when there is no camera.
    Vector3 position{pixels.center(), 0};
    Quaternion rotation = math::Identity();
    Vector3 worldScale{scale, scale, 1};
    if (renderModeInEffect() == RenderMode::ScreenSpaceCamera) {
        const Camera& camera = *rootCanvas().worldCamera;
        const Transform& view = camera.transform();
        // Half the height of the view at the plane, in world units. With a field of view of 90
        // degrees and a distance of 10 it is 10, so on 1000 pixels one pixel is 0.02 units.
        const float halfHeight = camera.orthographic
                                     ? camera.orthographicSize
                                     : planeDistance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        const float worldPerPixel = pixels.height > 0 ? 2 * halfHeight / pixels.height : 0;
        rotation = view.rotation();
        position = view.position() + rotation * Vector3{0, 0, planeDistance};
        worldScale = {worldPerPixel * scale, worldPerPixel * scale, worldPerPixel * scale};
    }
    Transform& placement = rect;
    placement.SetRotation(rotation);
    placement.SetPosition(position);
    const Transform* parent = placement.parent();
    const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3{1, 1, 1};
    // The scale is wanted in world terms but set relative to the parent: 1 under a parent scaled
    // by 2 becomes 0.5. A parent scale of zero is left out of the division.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    placement.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                             divide(worldScale.z, parentScale.z)});
}

std::optional<Vector2> Canvas::ScreenToCanvasPoint(Vector2 screen) {
    UpdateLayout();
    if (IsDrivenRoot()) {
        const Rect pixels = pixelRect();
        const Vector2 units = size();
        if (pixels.width <= 0 || pixels.height <= 0) {
            return std::nullopt;
        }
        // Measured from the centre: on 800 x 600 pixels with 400 x 300 units, screen point (600,
        // 300) is 200 pixels right of the centre and gives (100, 0).
        return (screen - pixels.center()) * units / pixels.size();
    }
    // Nested and world-space canvases have a placement of their own, so their points go through
    // the transform.
    Camera* camera = eventCamera();
    if (camera == nullptr && renderModeInEffect() == RenderMode::WorldSpace) {
        return std::nullopt;
    }
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screen, camera);
}

std::optional<Vector2> Canvas::CanvasToScreenPoint(Vector2 canvasPoint) {
    UpdateLayout();
    if (IsDrivenRoot()) {
        const Rect pixels = pixelRect();
        const Vector2 units = size();
        if (units.x <= 0 || units.y <= 0) {
            return std::nullopt;
        }
        // The inverse of ScreenToCanvasPoint: (100, 0) in the same example gives (600, 300) again.
        return pixels.center() + canvasPoint * pixels.size() / units;
    }
    Camera* camera = eventCamera();
    const Vector3 world = rectTransform().TransformPoint({canvasPoint, 0});
    if (camera == nullptr) {
        if (renderModeInEffect() == RenderMode::WorldSpace) {
            return std::nullopt;
        }
        return Vector2(world.x, world.y);
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0) {
        return std::nullopt;
    }
    return Vector2(screen.x, screen.y);
}

}  // namespace engine

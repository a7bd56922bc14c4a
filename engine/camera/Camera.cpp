/*
 * Keeps the list of enabled cameras and maps points between screen, viewport and world. Viewport
 * space is the middle step: pixelRect links it to screen pixels, HalfExtentsAt links it to the
 * world at a given distance, and the direct screen-to-world functions chain the two. Rays start
 * from the same mapping, and the projection matrix takes its shape from the same size and aspect.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras() {
    // Built on first use, so neither the reset below nor a camera depends on the order in which
    // static objects of different files are initialized.
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

const StaticReset resetCameras([] { EnabledCameras().clear(); });

}  // namespace

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // Removing any earlier entry keeps a camera listed once and puts a re-enabled one at the end;
    // emptied references are swept out on the way.
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
    cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::main() {
    for (const auto& camera : EnabledCameras()) {
        // Being listed is not enough: a whole subtree changes state before its hooks run, so a
        // camera can be inactive while its OnDisable is still to come.
        if (camera && camera->IsActiveAndEnabled() && camera->CompareTag("MainCamera")) {
            return camera.Get();
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const auto& camera : EnabledCameras()) {
        if (camera && camera->IsActiveAndEnabled()) {
            cameras.push_back(camera.Get());
        }
    }
    return cameras;
}

Rect Camera::pixelRect() const {
    // As in a mainstream engine, the part of the viewport that lies off the screen is cut away.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped rather than the size: x = -0.25 with width 1 gives x0 = 0 and x1 =
    // 0.75, leaving three quarters of the screen's width.
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // A negative width or height puts the far edge before the near one; the max turns that into an
    // empty rectangle.
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    // A perspective view widens with distance: 60 degrees at distance 10 gives 10 * tan(30
    // degrees), about 5.77. An orthographic one has the same size everywhere.
    const float halfHeight =
        orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

// The camera's view ignores the scale of its transform: only its position and rotation count.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtentsAt(viewport.z);
    // Viewport 0..1 becomes -1..1 about the view's centre: x = 0.75 gives 0.5, halfway from the
    // centre to the right edge.
    const Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    // Undoes ViewportToWorldPoint in reverse order, taking away the position before the rotation;
    // local.z is then the distance along the camera's forward.
    const Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    const Vector2 half = HalfExtentsAt(local.z);
    return {(local.x / half.x + 1) * 0.5f, (local.y / half.y + 1) * 0.5f, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // Starting on the near plane leaves out whatever lies between the camera and that plane.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) {
        return Ray(onNear, transform().forward());
    }
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The distance does not matter in the orthographic case, so 0 will do.
        const Vector2 half = HalfExtentsAt(0);
        return glm::orthoRH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    const Matrix4x4 placement = glm::translate(Matrix4x4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip is multiplied on the right, so it acts on the view-space point first: view z = -5
    // becomes +5 along the transform's forward, in front of the camera.
    return glm::scale(placement, Vector3{1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

}  // namespace engine

/*
 * Start appends the camera of each configured entity to the stack of a camera found by its
 * entity's name. The two step methods then walk the same list, deactivating one entity and
 * activating another through SwitchTo. They share actualCamera, which can be set from outside, so
 * each step brings its result back into the list before SwitchTo indexes with it.
 */
#include "game/ar/CameraSwap.h"

#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora {

void CameraSwap::Start() {
    engine::Entity* renderer = engine::Entity::Find("Camera Frame Renderer");
    engine::Camera* camera = renderer != nullptr ? renderer->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        engine::Debug::LogError("[CameraSwap] No camera named Camera Frame Renderer: no camera is added.",
                                this);
        return;
    }
    std::vector<engine::Ref<engine::Camera>>& stack = camera->cameraStack;
    const std::size_t before = stack.size();
    for (const auto& holder : _cameras) {
        engine::Camera* added = holder ? holder->GetComponent<engine::Camera>() : nullptr;
        if (added == nullptr) {
            engine::Debug::LogError("[CameraSwap] An entry of the list holds no camera; it is skipped.",
                                    this);
            continue;
        }
        stack.emplace_back(added);
    }
    // The overlay that was on top stays on top; the last one added takes its place.
    if (before > 0 && stack.size() > before) {
        // With overlays A, B and added cameras C, D, before is 2: B at index 1 trades places with
        // D, giving A, D, C, B.
        std::swap(stack[before - 1], stack.back());
    }
}

void CameraSwap::NextCamera() {
    const int count = static_cast<int>(_cameras.size());
    if (count == 0) {
        return;
    }
    engine::Debug::Log(std::to_string(actualCamera));
    const int next = actualCamera + 1;
    // With three cameras, 2 steps to 3, which is outside the list, so it wraps to 0.
    SwitchTo(next >= 0 && next < count ? next : 0);
}

void CameraSwap::PreviousCamera() {
    const int count = static_cast<int>(_cameras.size());
    if (count == 0) {
        return;
    }
    engine::Debug::Log(std::to_string(actualCamera));
    const int previous = actualCamera - 1;
    // With three cameras, 0 steps to -1 and wraps to 2; an index far too large, such as 7, also
    // lands on 2.
    SwitchTo(previous >= 0 && previous < count ? previous : count - 1);
}

void CameraSwap::SwitchTo(int index) {
    const int count = static_cast<int>(_cameras.size());
    // An index set outside the list from elsewhere has no camera to switch off.
    if (actualCamera >= 0 && actualCamera < count) {
        if (engine::Entity* current = _cameras[static_cast<std::size_t>(actualCamera)].Get()) {
            // Switching off comes first: in a list of one, both steps touch the same entity, which
            // has to end up active.
            current->SetActive(false);
        }
    }
    // Stored even if the entity at this index is gone, so the next step moves on past it.
    actualCamera = index;
    if (engine::Entity* next = _cameras[static_cast<std::size_t>(actualCamera)].Get()) {
        next->SetActive(true);
    }
}

}  // namespace Tarvix::Lumora

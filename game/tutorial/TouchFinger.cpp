/*
 * Follow mode carries the target's position from one camera to the other on each Update: the scene
 * camera turns it into a screen point, and the overlay camera turns that back into a world point
 * on the canvas. OnEnable looks the target up and starts following; OnDisable drops it and stops.
 */
#include "game/tutorial/TouchFinger.h"

#include <glm/geometric.hpp>

#include "engine/core/Entity.h"

void TouchFinger::Awake() {
    SetModeVoid();
    rectTransform = GetComponent<engine::RectTransform>();
}

void TouchFinger::OnEnable() {
    engine::Entity* hand = engine::Entity::FindWithTag("Hand");
    target = hand != nullptr ? &hand->transform() : nullptr;
    SetModeFollow();
}

void TouchFinger::OnDisable() {
    target.Reset();
    SetModeVoid();
}

void TouchFinger::Update() {
    if (doAction == Mode::Follow) {
        DoActionFollow();
    } else {
        DoActionVoid();
    }
}

void TouchFinger::SetModeVoid() {
    doAction = Mode::Void;
}

void TouchFinger::SetModeFollow() {
    doAction = Mode::Follow;
}

void TouchFinger::DoActionVoid() {}

void TouchFinger::DoActionFollow() {
    engine::Transform* followed = target.Get();
    // Without a live, active target the finger stays where it was last placed; no new search is
    // made until the next OnEnable.
    if (followed == nullptr || !followed->entity().activeInHierarchy()) {
        return;
    }
    const engine::Camera* overlay = uiCamera.Get();
    const engine::Camera* scene = gameCamera.Get();
    const engine::RectTransform* plane = canvas.Get();
    engine::RectTransform* finger = rectTransform.Get();
    if (overlay == nullptr || scene == nullptr || plane == nullptr || finger == nullptr) {
        return;
    }
    const engine::Vector3 onScreen = scene->WorldToScreenPoint(followed->position());
    // The screen point's own z is left out because it was measured from the scene camera. The
    // overlay camera needs the distance to its canvas instead.
    const float depth = glm::distance(plane->position(), overlay->transform().position());
    finger->SetPosition(overlay->ScreenToWorldPoint({onScreen.x, onScreen.y, depth}));
}

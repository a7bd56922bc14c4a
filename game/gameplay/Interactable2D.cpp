/*
 * Turns pointer events into clicks and item drops. A press clears the drag flag, the start of a
 * drag with an item sets it, and the release counts as a click only while it is clear. A drag
 * creates a floating image, moves it over the canvas at each drag event, and ends by activating
 * the target found under the pointer with the item. The target search asks the canvas's ray caster
 * first and turns to the physics world only when no other interface element was hit.
 */
#include "game/gameplay/Interactable2D.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioPlayer.h"

namespace Tarvix::Lumora {

void Interactable2D::Awake() {
    // Looked up once, so the element must already sit under its canvas when it wakes. Without a
    // ray caster a drop finds no target.
    _raycaster = GetComponentInParent<engine::GraphicRaycaster>();
}

void Interactable2D::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    _startingDrag = false;
}

void Interactable2D::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    // Without an item the flag is never set, so a release after dragging such an element still
    // activates the click.
    if (!_startingDrag) {
        Activate();
    }
}

void Interactable2D::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    ::Tarvix::Lumora::Item* item = _item.Get();
    if (item == nullptr) {
        return;
    }
    _startingDrag = true;
    if (auto* player = GetComponent<Audio::AudioPlayer>()) {
        player->PlayClipFX(_dragSound.Get(), false);
    }
    // An image can remain here when the last drag ended early in OnEndDrag, so it goes before the
    // reference is replaced.
    if (_dragSprite) {
        engine::Destroy(_dragSprite);
    }
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    _canvas = canvas;
    engine::Transform* canvasTransform = canvas != nullptr ? &canvas->transform() : nullptr;
    engine::Entity& dragImage = item->InstanciateSprite(engine::Vector3{0, 0, 0}, canvasTransform);
    // Replaces the doubled scale that InstanciateSprite gave the image.
    dragImage.transform().SetLocalScale({3, 3, 3});
    _dragSprite = &dragImage;
}

void Interactable2D::OnDrag(engine::PointerEventData& eventData) {
    if (!_item) {
        return;
    }
    // Without a canvas or a drag image there is nothing to place.
    engine::Canvas* canvas = _canvas.Get();
    engine::Entity* dragImage = _dragSprite.Get();
    if (canvas == nullptr || dragImage == nullptr) {
        return;
    }
    // Comes before the rectangle is read, so that the size used below reflects the current layout.
    canvas->UpdateLayout();
    const engine::Rect canvasRect = canvas->rectTransform().rect();
    float pixelWidth = static_cast<float>(engine::Screen::width());
    float pixelHeight = static_cast<float>(engine::Screen::height());
    // The main camera's picture, or the whole screen when there is no camera.
    if (engine::Camera* camera = engine::Camera::main()) {
        pixelWidth = camera->pixelRect().width;
        pixelHeight = camera->pixelRect().height;
    }
    // Both sizes are divisors below.
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    const float w = canvasRect.width;
    const float h = canvasRect.height;
    // Maps pixels to canvas units with the origin in the middle. With a canvas 800 wide and a
    // picture 1600 pixels wide, x = 400 gives 800 * 400 / 1600 - 400 = -200, halfway to the left
    // edge. TransformPoint then turns this into a world position.
    const engine::Vector3 local{w * eventData.position.x / pixelWidth - w * 0.5f,
                                h * eventData.position.y / pixelHeight - h * 0.5f, 0};
    dragImage->transform().SetPosition(canvas->transform().TransformPoint(local));
}

void Interactable2D::OnEndDrag(engine::PointerEventData& eventData) {
    ::Tarvix::Lumora::Item* item = _item.Get();
    if (item == nullptr || !_raycaster) {
        return;
    }
    // The search runs while _dragSprite still refers to the image, because it uses that reference
    // to leave the image out of the hits.
    if (Interactable* target = FindDropTarget(eventData)) {
        target->Activate(*item);
    }
    if (_dragSprite) {
        engine::Destroy(_dragSprite);
    }
    _dragSprite.Reset();
}

Interactable* Interactable2D::FindDropTarget(const engine::PointerEventData& eventData) const {
    engine::GraphicRaycaster* raycaster = _raycaster.Get();
    if (raycaster == nullptr) {
        return nullptr;
    }
    std::vector<engine::RaycastResult> hits = raycaster->Raycast(eventData.position);
    // Logged before the filtering, so the dragged element itself can appear in this list.
    for (const auto& hit : hits) {
        engine::Debug::Log("- " + Describe(hit));
    }
    const engine::Entity* self = &entity();
    const engine::Entity* dragImage = _dragSprite.Get();
    // The element must not receive its own item, and its image must not hide what lies below. Only
    // these exact entities are removed, not their children.
    std::erase_if(hits, [&](const engine::RaycastResult& hit) {
        const engine::Entity* hitEntity = hit.entity.Get();
        return hitEntity == self || (dragImage != nullptr && hitEntity == dragImage);
    });
    if (!hits.empty()) {
        // Something of the interface is in front: the 3D world behind it is out of reach.
        for (const auto& hit : hits) {
            if (engine::Entity* hitEntity = hit.entity.Get()) {
                // The lookup climbs the parents, so a hit on a child picture reaches the
                // interactable that owns it. The first hit leading to one wins.
                if (auto* target = hitEntity->GetComponentInParent<Interactable>()) {
                    return target;
                }
            }
        }
        return nullptr;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3{eventData.position, 0});
    const auto hit =
        engine::Physics::Raycast(ray, engine::Physics::kInfinity, engine::LayerMask::GetMask({_layerName}));
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    return hit->collider->GetComponentInParent<Interactable>();
}

std::string Interactable2D::Describe(const engine::RaycastResult& hit) {
    if (const engine::Graphic* graphic = hit.graphic.Get()) {
        return graphic->ToString();
    }
    const engine::Entity* hitEntity = hit.entity.Get();
    return hitEntity != nullptr ? hitEntity->ToString() : std::string("nothing");
}

}  // namespace Tarvix::Lumora

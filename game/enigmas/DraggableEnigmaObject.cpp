/*
 * Maps the pointer from screen pixels to a point on the puzzle canvas and moves the piece there on
 * each drag event. The click, drag start and drag end handlers are empty, so a piece overrides
 * just those it needs.
 */
#include "game/enigmas/DraggableEnigmaObject.h"

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace Tarvix::Lumora {

void DraggableEnigmaObject::OnPointerClick(engine::PointerEventData&) {}

void DraggableEnigmaObject::OnBeginDrag(engine::PointerEventData&) {}

void DraggableEnigmaObject::OnEndDrag(engine::PointerEventData&) {}

void DraggableEnigmaObject::OnDrag(engine::PointerEventData& eventData) {
    // Without a canvas the mapped point would be a canvas coordinate, not a world position, so the
    // piece stays put.
    if (!_canvas) {
        return;
    }
    transform().SetPosition(CanvasWorldPoint(eventData.position));
}

engine::Vector3 DraggableEnigmaObject::CanvasWorldPoint(engine::Vector2 screen) const {
    // Without a main camera the pointer is read over the whole screen, as a full-screen camera sees it.
    float pixelWidth = static_cast<float>(engine::Screen::width());
    float pixelHeight = static_cast<float>(engine::Screen::height());
    if (const engine::Camera* camera = engine::Camera::main()) {
        pixelWidth = static_cast<float>(camera->pixelWidth());
        pixelHeight = static_cast<float>(camera->pixelHeight());
    }
    const float width = _canvasRect.width;
    const float height = _canvasRect.height;
    // With a camera of 1920 by 1080 pixels and a canvas of 800 by 600, the pointer at (1440, 270)
    // gives (600 - 400, 150 - 300), that is (200, -150).
    const engine::Vector3 local{screen.x * width / pixelWidth - width * 0.5f,
                                screen.y * height / pixelHeight - height * 0.5f, 0.0f};
    if (!_canvas) {
        return local;
    }
    return _canvas->transform().TransformPoint(local);
}

}  // namespace Tarvix::Lumora

#pragma once
// The base of puzzle pieces that follow the finger over their puzzle canvas. A drag puts the piece
// under the pointer; clicks, drag starts and drag ends are left to each kind of piece.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace Tarvix::Lumora {

class DraggableEnigmaObject : public engine::Behaviour,
                              public engine::IPointerClickHandler,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
  public:
    // The canvas the piece moves on, and its rectangle (width and height serve the mapping); the
    // kind of piece sets them when it starts, or the scene configures them.
    engine::Ref<engine::Canvas> _canvas;
    engine::Rect _canvasRect;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Places the piece where the pointer is: the screen point scaled from the main camera's pixels
    // to the canvas rectangle, from the canvas's centre, through the canvas's transform.
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Where a screen point lies on the canvas, in the world (the canvas point itself without a canvas).
    engine::Vector3 CanvasWorldPoint(engine::Vector2 screen) const;
};

}  // namespace Tarvix::Lumora

#pragma once
// A touchable interface element. A press released without dragging is a click; an element that
// shows an item can be dragged: a floating image of the item follows the finger, and releasing it
// over another interactable (an interface one in front, else a 3D one on the "Interactable" layer)
// activates that one with the item.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "game/gameplay/Interactable.h"

namespace Tarvix::Lumora {

class Interactable2D : public Interactable,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
  public:
    // The physics layer searched when an item is released outside any interface target.
    static constexpr const char* _layerName = "Interactable";

    // The property is named like its type, hence the qualified spelling of the type here.
    ::Tarvix::Lumora::Item* Item() const { return _item.Get(); }
    void SetItem(::Tarvix::Lumora::Item* item) { _item = item; }
    engine::AudioClip* DragSound() const { return _dragSound.Get(); }
    void SetDragSound(engine::AudioClip* clip) { _dragSound = clip; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // How a hit of the interface ray cast is written in the log.
    static std::string Describe(const engine::RaycastResult& hit);

  protected:
    void Awake() override;

    // Empty: the element cannot be dragged.
    engine::Ref<::Tarvix::Lumora::Item> _item;
    engine::Ref<engine::GraphicRaycaster> _raycaster;
    // The floating image; empty when no drag is in progress.
    engine::Ref<engine::Entity> _dragSprite;
    bool _startingDrag = false;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::AudioClip> _dragSound;

  private:
    Interactable* FindDropTarget(const engine::PointerEventData& eventData) const;
};

}  // namespace Tarvix::Lumora

#pragma once
// The full-screen presentation of a newly found item: its picture stretched over a frame. Marker
// recognition is paused while it is shown.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/ar/TrackerCanvas.h"
#include "game/gameplay/Item.h"

class ItemCollectedScreen : public engine::Behaviour {
  public:
    // The frame in which the picture is shown.
    engine::Ref<engine::Entity> _itemParent;

    Tarvix::Lumora::Item* Item() const { return _item.Get(); }
    engine::Entity* ItemEntity() const { return _itemEntity.Get(); }

    // Replaces the picture by one of `item`; a missing item changes nothing.
    void SetItem(Tarvix::Lumora::Item* item);
    // Removes the picture; the item is kept.
    void DeleteItem();
    void Display();
    void Hide();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<Tarvix::Lumora::Item> _item;
    engine::Ref<engine::Entity> _itemEntity;
    engine::Ref<TrackerCanvas> _trackerCanvas;
};

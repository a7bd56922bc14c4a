#pragma once
// The interface holder of one item entity in the inventory screen: it shows an empty or a filled
// look, and an attention effect that draws the eye to it. Every slot alive is listed, in creation
// order; their number is the inventory's capacity for tools.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/gameplay/IItemGestion.h"

class Slot : public engine::Behaviour, public IItemGestion<engine::Entity*> {
  public:
    engine::Ref<engine::Entity> emptyEntity;
    engine::Ref<engine::Entity> notEmptyEntity;
    engine::Ref<engine::RectTransform> itemParentPoint;
    engine::Ref<engine::Entity> _particle;
    // Where itemParentPoint was when the slot was created.
    engine::Vector3 itemParentPointInitialLocalPositon{0, 0, 0};

    engine::RectTransform* ItemParentPoint() const { return itemParentPoint.Get(); }
    engine::Entity* ItemEntity() const { return _go.Get(); }
    bool IsEmpty() const { return !_go; }

    // The slots alive, in creation order.
    static const std::vector<engine::Ref<Slot>>& List();

    // Holds `item` under this slot, active.
    void AddItem(engine::Entity* item) override;
    // Forgets the held entity whatever the argument; the entity itself is left to its owner.
    void RemoveItem(engine::Entity* item) override;
    void DrawSlot();
    void StartBringingAttention(bool force);
    void StopBringingAttention();
    void ResetItemParentPointPosition();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::Entity> _go;
};

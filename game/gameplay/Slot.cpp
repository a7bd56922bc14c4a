/*
 * Maintains the shared list of slots and switches the look of each one. Waking registers a slot
 * and destruction removes it, while reading the list first drops dead references, so its size
 * counts existing slots only.
 */
#include "game/gameplay/Slot.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"

namespace {

std::vector<engine::Ref<Slot>>& Slots() {
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static std::vector<engine::Ref<Slot>> slots;
    return slots;
}

const engine::StaticReset resetSlots([] { Slots().clear(); });

}  // namespace

const std::vector<engine::Ref<Slot>>& Slot::List() {
    // A slot whose entity was torn down without its destroy hook (never woken) is no longer counted.
    std::erase_if(Slots(), [](const engine::Ref<Slot>& slot) { return !slot; });
    // This is the live list, not a copy: creating or destroying a slot during a walk changes it.
    return Slots();
}

void Slot::Awake() {
    Slots().emplace_back(this);
    if (const engine::RectTransform* point = itemParentPoint.Get()) {
        itemParentPointInitialLocalPositon = point->localPosition();
    }
    DrawSlot();
}

void Slot::OnDestroy() {
    std::erase_if(Slots(), [this](const engine::Ref<Slot>& slot) { return !slot || slot.Get() == this; });
}

void Slot::AddItem(engine::Entity* item) {
    // Only the reference is replaced; an entity held before keeps its parent and stays active. A
    // null item leaves the slot empty.
    _go = item;
    if (item != nullptr) {
        item->transform().SetParent(&transform(), false);
        item->SetActive(true);
    }
    DrawSlot();
}

void Slot::RemoveItem(engine::Entity* /*item*/) {
    _go.Reset();
    DrawSlot();
    // Otherwise the effect would keep drawing the eye to an empty slot.
    StopBringingAttention();
}

void Slot::DrawSlot() {
    engine::Entity* empty = emptyEntity.Get();
    engine::Entity* filled = notEmptyEntity.Get();
    if (empty == nullptr || filled == nullptr) {
        return;
    }
    empty->SetActive(IsEmpty());
    filled->SetActive(!IsEmpty());
}

void Slot::StartBringingAttention(bool force) {
    // With force, even an empty slot can show the effect.
    if (!force && IsEmpty()) {
        return;
    }
    engine::Entity* particle = _particle.Get();
    if (particle == nullptr) {
        engine::Debug::LogWarning(entity().name + " has no attention effect to show.", &entity());
        return;
    }
    particle->SetActive(true);
}

void Slot::StopBringingAttention() {
    if (engine::Entity* particle = _particle.Get()) {
        particle->SetActive(false);
    }
}

void Slot::ResetItemParentPointPosition() {
    if (engine::RectTransform* point = itemParentPoint.Get()) {
        point->SetLocalPosition(itemParentPointInitialLocalPositon);
    }
}

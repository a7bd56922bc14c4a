/*
 * Mirrors the inventory's events in two rows of slots. Tools are kept by position: _entities and
 * _shownItems run in parallel, index i belongs to tool slot i, and _nbOfItems follows their size.
 * Adding and removing a tool both end in UpdateItemSlotRange, which puts pictures back in their
 * slots and empties the slots behind them. Letters are matched by name instead, each to the slot
 * whose label bears its letter. The highlight methods look slots up by the name of the entity they
 * hold.
 */
#include "game/ui/InventoryScreen.h"

#include <algorithm>
#include <cstddef>

#include "engine/log/Debug.h"
#include "engine/ui/Text.h"

namespace {

// Cuts out each occurrence: "LetterE2" becomes "E2". The search resumes where the cut was made, so
// `word` must not be empty, or find would match at the same place for ever.
std::string WithoutWord(std::string text, const std::string& word) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
    return text;
}

// The slot at `index`, or nullptr when there is none or it was destroyed.
Slot* SlotAt(const std::vector<engine::Ref<Slot>>& slots, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        return nullptr;
    }
    return slots[static_cast<std::size_t>(index)].Get();
}

}  // namespace

void InventoryScreen::Awake() {
    // All later access goes through _subscribed, so assigning another inventory to _inventory
    // afterwards does not upset the unsubscribing in OnDestroy.
    _subscribed = _inventory;
    if (Inventory* inventory = _subscribed.Get()) {
        inventory->ItemAdded.Add(this, &InventoryScreen::Inventory_OnItemAdded);
        inventory->ItemRemoved.Add(this, &InventoryScreen::Inventory_OnItemRemoved);
        inventory->LetterAdded.Add(this, &InventoryScreen::Inventory_OnLetterAdded);
        inventory->LetterRemoved.Add(this, &InventoryScreen::Inventory_OnLetterRemoved);
    }
}

void InventoryScreen::OnDestroy() {
    // The inventory may be gone before this screen, in which case there is nothing to leave.
    if (Inventory* inventory = _subscribed.Get()) {
        inventory->ItemAdded.Remove(this, &InventoryScreen::Inventory_OnItemAdded);
        inventory->ItemRemoved.Remove(this, &InventoryScreen::Inventory_OnItemRemoved);
        inventory->LetterAdded.Remove(this, &InventoryScreen::Inventory_OnLetterAdded);
        inventory->LetterRemoved.Remove(this, &InventoryScreen::Inventory_OnLetterRemoved);
    }
}

void InventoryScreen::Inventory_OnItemAdded(Item& item, int /*slotIndex*/) {
    if (_itemSlots.empty()) {
        return;
    }
    // A tool refused here is still held by the inventory; Inventory_OnItemRemoved shows it once a
    // slot falls free.
    if (static_cast<int>(_itemSlots.size()) == _nbOfItems) {
        engine::Debug::LogError("Inventory is full. Item will not be added.", this);
        return;
    }
    // The row shows the first tools held, so while it has room every tool held is shown and the
    // new one goes right after them.
    ShowTool(item);
    UpdateItemSlotRange(_nbOfItems - 1, _nbOfItems - 1);
}

void InventoryScreen::ShowTool(Item& item) {
    engine::Entity& entity = item.InstanciateEntity(&transform());
    // Both lists must grow together, as removal erases the same index from each. The count is
    // taken after that, so the new tool's slot is _nbOfItems - 1.
    _entities.emplace_back(&entity);
    _shownItems.emplace_back(&item);
    _nbOfItems = static_cast<int>(_entities.size());
    if (Slot* slot = SlotAt(_itemSlots, _nbOfItems - 1)) {
        slot->AddItem(&entity);
    }
}

void InventoryScreen::Inventory_OnItemRemoved(int indexItem) {
    // A tool the screen never showed (refused as full) leaves the shown ones as they are.
    if (indexItem < 0 || static_cast<std::size_t>(indexItem) >= _entities.size()) {
        return;
    }
    // The reference is copied before the erase, because the slot and Destroy still need the entity
    // after it has left the list.
    const engine::Ref<engine::Entity> entity = _entities[static_cast<std::size_t>(indexItem)];
    _entities.erase(_entities.begin() + indexItem);
    _shownItems.erase(_shownItems.begin() + indexItem);
    if (Slot* slot = SlotAt(_itemSlots, indexItem)) {
        slot->RemoveItem(entity.Get());
    }
    engine::Destroy(entity);
    _nbOfItems = static_cast<int>(_entities.size());
    // A tool once refused by the full row takes the place freed for it.
    if (const Inventory* inventory = _subscribed.Get()) {
        // Counts on the inventory having dropped the tool before it raised the event. With 3 slots
        // showing A, B and C, and D refused, removing index 1 leaves A and C shown while A, C and
        // D are held; held[2] is D, which is now shown.
        const auto& held = inventory->Items();
        while (_entities.size() < _itemSlots.size() && _entities.size() < held.size()) {
            Item* next = held[_entities.size()].Get();
            if (next == nullptr) {
                break;
            }
            ShowTool(*next);
        }
    }
    // The tools behind the gap still sit one slot too far right, so the whole row is laid out
    // again.
    UpdateItemSlotRange(0, _nbOfItems - 1);
}

void InventoryScreen::UpdateItemSlot(int slotIndex) {
    UpdateItemSlotRange(slotIndex, slotIndex);
}

void InventoryScreen::UpdateAllItemSlot() {
    UpdateItemSlotRange(0, _nbOfItems - 1);
}

void InventoryScreen::UpdateItemSlotRange(int startIndex, int endIndex) {
    // Must come before the clamps: `last` would be -1, and std::clamp requires a lower bound no
    // greater than the upper one. Removing the only tool has already emptied its slot.
    if (_nbOfItems == 0) {
        return;
    }
    const int last = _nbOfItems - 1;
    const int start = std::clamp(startIndex, 0, last);
    // Out-of-range requests shrink to the tools shown: with 3 tools, 5 to 9 becomes 2 to 2. The
    // event handlers end their range at the last tool, because the slots after `end` are emptied
    // below.
    const int end = std::clamp(endIndex, start, last);
    for (int index = start; index <= end; ++index) {
        if (static_cast<std::size_t>(index) >= _entities.size()) {
            break;
        }
        engine::Entity* entity = _entities[static_cast<std::size_t>(index)].Get();
        if (entity == nullptr) {
            continue;
        }
        entity->SetActive(false);
        entity->transform().SetParent(&transform(), false);
        if (Slot* slot = SlotAt(_itemSlots, index)) {
            slot->AddItem(entity);
        }
    }
    for (std::size_t after = static_cast<std::size_t>(end) + 1; after < _itemSlots.size(); ++after) {
        if (Slot* slot = _itemSlots[after].Get()) {
            // The slot forgets its entity (which may now sit in another slot) and redraws itself.
            slot->RemoveItem(nullptr);
        }
    }
}

void InventoryScreen::Inventory_OnLetterAdded(Item& item) {
    engine::Entity& entity = item.InstanciateEntity(&transform());
    // Recorded even when no slot takes it, so that Inventory_OnLetterRemoved can still find and
    // destroy it.
    _letterEntities.emplace_back(&entity);
    const int index = GetMatchingBonusSlotListIndexForItem(&item);
    Slot* slot = SlotAt(_lettersSlots, index);
    // An occupied slot keeps the letter it has; a missing match gives index -1, for which SlotAt
    // returns nullptr.
    if (slot != nullptr && slot->IsEmpty()) {
        slot->AddItem(&entity);
    }
}

void InventoryScreen::Inventory_OnLetterRemoved(Item& letter) {
    // The picture and its slot are searched for separately by name, since a letter may have a
    // picture but no slot. This relies on the picture bearing the item's `name`, while the slot
    // was chosen from `itemName`.
    auto held =
        std::find_if(_letterEntities.begin(), _letterEntities.end(),
                     [&](const engine::Ref<engine::Entity>& e) { return e && e->name == letter.name; });
    Slot* holder = nullptr;
    for (const auto& slot : _lettersSlots) {
        if (slot && slot->ItemEntity() != nullptr && slot->ItemEntity()->name == letter.name) {
            holder = slot.Get();
            break;
        }
    }
    engine::Ref<engine::Entity> entity;
    if (held != _letterEntities.end()) {
        entity = *held;
        _letterEntities.erase(held);
    }
    if (holder != nullptr) {
        // The slot lets go before the entity is destroyed.
        holder->RemoveItem(entity.Get());
    }
    if (entity) {
        engine::Destroy(entity);
    }
}

int InventoryScreen::GetMatchingBonusSlotListIndexForItem(const Item* item) const {
    if (item == nullptr) {
        return -1;
    }
    const std::string letter = WithoutWord(item->itemName, Letter);
    for (std::size_t i = 0; i < _lettersSlots.size(); ++i) {
        const Slot* slot = _lettersSlots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        const engine::Text* label = slot->GetComponentInChildren<engine::Text>(true);
        // The comparison is with the name of the label's entity, not with the text displayed, so
        // translating or restyling the label does not affect it. The whole name must match: "E2"
        // does not fit the slot for "E".
        if (label != nullptr && label->entity().name == letter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Slot* InventoryScreen::GetMatchingBonusSlotForItem(const Item* item) const {
    return SlotAt(_lettersSlots, GetMatchingBonusSlotListIndexForItem(item));
}

Slot* InventoryScreen::GetNextEmptyItemSlot() const {
    for (const auto& slot : _itemSlots) {
        if (slot && slot->IsEmpty()) {
            return slot.Get();
        }
    }
    // The last slot is returned even when occupied, so a caller that needs an empty one must
    // check.
    return _itemSlots.empty() ? nullptr : _itemSlots.back().Get();
}

void InventoryScreen::HighlightSlotIfItemMatches(const std::string& itemName,
                                                 const std::vector<engine::Ref<Slot>>& screen) {
    for (const auto& slot : screen) {
        // Names must match exactly, and matching slots all glow, not just the first.
        if (slot && slot->ItemEntity() != nullptr && slot->ItemEntity()->name == itemName) {
            slot->StartBringingAttention(false);
        }
    }
}

void InventoryScreen::MusicBoxEnlight() {
    HighlightSlotIfItemMatches("MusicBox", _itemSlots);
}

void InventoryScreen::DollSlotEnlight() {
    HighlightSlotIfItemMatches("EvilDoll", _itemSlots);
}

void InventoryScreen::RingSlotEnlight() {
    HighlightSlotIfItemMatches("Ring", _itemSlots);
}

void InventoryScreen::HighlightLetters() {
    // Only these four glow; LetterE2 and LetterP are not listed.
    for (const char* letter : {"LetterE", "LetterS", "LetterC", "LetterA"}) {
        HighlightSlotIfItemMatches(letter, _lettersSlots);
    }
}

void InventoryScreen::StopHighlightingLetters() {
    // Goes over the whole letter row, whatever the slots hold, so slots lit by other means are
    // stopped too.
    for (const auto& slot : _lettersSlots) {
        if (slot) {
            slot->StopBringingAttention();
        }
    }
}

void InventoryScreen::EnlightSlotAtIndex(int index, bool force) {
    if (Slot* slot = SlotAt(_itemSlots, index)) {
        slot->StartBringingAttention(force);
    }
}

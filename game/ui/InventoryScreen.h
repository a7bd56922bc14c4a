#pragma once
// Shows the inventory in two rows of slots: tools in order of collection, moved left when one is
// used up, and letters, each in the slot reserved for it. It also makes chosen slots glow to draw
// the player's eye. It follows the inventory's events from creation to destruction, also while
// hidden.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Slot.h"

class InventoryScreen : public engine::Behaviour {
  public:
    using Item = Tarvix::Lumora::Item;

    static constexpr const char* Letter = "Letter";

    // Tool slots, left to right.
    std::vector<engine::Ref<Slot>> _itemSlots;
    // Letter slots; each has among its children a text whose entity is named after the letter it
    // takes (E for the item named LetterE).
    std::vector<engine::Ref<Slot>> _lettersSlots;
    engine::Ref<Inventory> _inventory;

    // The tool entities shown, the one at index i in tool slot i.
    const std::vector<engine::Ref<engine::Entity>>& Entities() const { return _entities; }
    const std::vector<engine::Ref<engine::Entity>>& LetterEntities() const { return _letterEntities; }
    int NbOfItems() const { return _nbOfItems; }

    // `slotIndex` is the number of tools now held.
    void Inventory_OnItemAdded(Item& item, int slotIndex);
    void Inventory_OnItemRemoved(int indexItem);
    void Inventory_OnLetterAdded(Item& item);
    void Inventory_OnLetterRemoved(Item& letter);

    void UpdateItemSlot(int slotIndex);
    void UpdateAllItemSlot();
    // Puts the tools of the range back in their slots and empties every tool slot after it.
    void UpdateItemSlotRange(int startIndex, int endIndex);

    // The first empty tool slot, else the last tool slot; nullptr without tool slots.
    Slot* GetNextEmptyItemSlot() const;
    Slot* GetMatchingBonusSlotForItem(const Item* item) const;
    // -1 when no letter slot is named after the item's letter.
    int GetMatchingBonusSlotListIndexForItem(const Item* item) const;

    void MusicBoxEnlight();
    void DollSlotEnlight();
    void RingSlotEnlight();
    void HighlightLetters();
    void StopHighlightingLetters();
    // With `force` an empty slot glows too; an index outside the tool slots is ignored.
    void EnlightSlotAtIndex(int index, bool force);
    // Every slot of `screen` that holds an entity named `itemName` glows.
    static void HighlightSlotIfItemMatches(const std::string& itemName,
                                           const std::vector<engine::Ref<Slot>>& screen);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Builds the tool's picture and puts it in the slot after the tools shown.
    void ShowTool(Item& item);

    int _nbOfItems = 0;
    std::vector<engine::Ref<engine::Entity>> _entities;
    std::vector<engine::Ref<engine::Entity>> _letterEntities;
    // The tool each entity of _entities pictures.
    std::vector<engine::Ref<Item>> _shownItems;
    // The inventory subscribed to, so that the same one is left again.
    engine::Ref<Inventory> _subscribed;
};

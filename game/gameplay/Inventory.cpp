#include "game/gameplay/Inventory.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/gameplay/Slot.h"

using Tarvix::Lumora::ItemType;

void Inventory::AddItem(Item* item) {
    if (item == nullptr || item->type == ItemType::NONE) {
        return;
    }
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    if (item->type == ItemType::LETTER) {
        PlayPickUpSound(_getLetter.Get());
        _letters.emplace_back(item);
        LetterAdded.Invoke(*item);
        return;
    }
    // Slots can go while tools are held, so a count at or above the slots alive means full.
    if (_items.size() >= Slot::List().size()) {
        return;
    }
    PlayPickUpSound(_getItem.Get());
    _items.emplace_back(item);
    ApplyBedroomCompletionRule(*item);
    ItemAdded.Invoke(*item, static_cast<int>(_items.size()));
}

void Inventory::RemoveItem(Item* item) {
    if (item == nullptr) {
        return;
    }
    auto& list = item->type == ItemType::LETTER ? _letters : _items;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [item](const engine::Ref<Item>& held) { return held == item; });
    if (found == list.end()) {
        return;
    }
    const auto index = static_cast<int>(found - list.begin());
    list.erase(found);
    if (item->type == ItemType::LETTER) {
        LetterRemoved.Invoke(*item);
    } else {
        ItemRemoved.Invoke(index);
    }
}

void Inventory::ResetInventory() {
    _items = {};
    _letters = {};
}

void Inventory::PlayPickUpSound(engine::AudioClip* clip) {
    Tarvix::Lumora::Audio::AudioPlayer* player = _player.Get();
    if (player == nullptr) {
        // The item is still taken: a missing sound player only costs the sound.
        engine::Debug::LogWarning(entity().name + " has no AudioPlayer to play the pick-up sound.",
                                  &entity());
        return;
    }
    player->PlayClipFX(clip, false);
}

void Inventory::ApplyBedroomCompletionRule(Item& /*item*/) {
    // Seam: the bedroom completion rule needs the tracking manager, the scene catalogue and the
    // item-collected screen; it is called from here once they are in.
}

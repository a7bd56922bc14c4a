/*
 * Keeps tools and letters in separate lists and reports each addition and removal through events.
 * A letter is stored and announced directly, while a tool must first find room and then passes
 * through the bedroom rule before its event is raised. That rule reads flags which must be set
 * before the tool is added, then drives the tracking, scene and interface managers. Each of these
 * steps is independent: a missing manager or entity costs a warning, and the rest still runs.
 */
#include "game/gameplay/Inventory.h"

#include <algorithm>

#include <string>
#include "engine/core/Entity.h"

#include "engine/log/Debug.h"
#include "game/ar/TrackingManager.h"
#include "game/core/ARLevel.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Slot.h"
#include "game/ui/UiManager.h"

using Tarvix::Lumora::ItemType;
using Flag = Tarvix::Lumora::FlagsManager::Flag;
using Tarvix::Lumora::FlagsManager;

void Inventory::AddItem(Item* item) {
    if (item == nullptr || item->type == ItemType::NONE) {
        return;
    }
    // Refreshed at each addition for PlayPickUpSound, so an AudioPlayer added to the entity later
    // is still found.
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    if (item->type == ItemType::LETTER) {
        PlayPickUpSound(_getLetter.Get());
        _letters.emplace_back(item);
        LetterAdded.Invoke(*item);
        return;
    }
    // Slots can go while tools are held, so a count at or above the slots alive means full.
    if (_items.size() >= Slot::List().size()) {
        // With 3 slots alive and 3 tools held, 3 >= 3 refuses the fourth: no sound, no bedroom
        // rule and no event.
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
    // The list is chosen by the item's present type, so changing the type of a held item would
    // make the search look in the wrong list.
    auto& list = item->type == ItemType::LETTER ? _letters : _items;
    const auto found = std::find_if(list.begin(), list.end(),
                                    [item](const engine::Ref<Item>& held) { return held == item; });
    if (found == list.end()) {
        return;
    }
    // Computed before the erase, which invalidates the iterator.
    const auto index = static_cast<int>(found - list.begin());
    list.erase(found);
    if (item->type == ItemType::LETTER) {
        LetterRemoved.Invoke(*item);
    } else {
        // ItemAdded counts from 1 and this event from 0: a tool announced as 3 leaves as index 2,
        // or lower if earlier tools have gone since.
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

namespace {

constexpr const char* kRuleTag = "[Inventory] ";

// The first child of the active entity `name`, or nullptr (logged) when either is missing.
engine::Entity* FirstChildOf(const char* name) {
    engine::Entity* parent = engine::Entity::Find(name);
    if (parent == nullptr || parent->transform().childCount() == 0) {
        engine::Debug::LogWarning(std::string(kRuleTag) + "No first child of \"" + name +
                                  "\" to switch at the end of the bedroom puzzle.");
        return nullptr;
    }
    return &parent->transform().GetChild(0).entity();
}

}  // namespace

void Inventory::ApplyBedroomCompletionRule(Item& item) {
    if (item.name != kEvilDollName && item.name != kMusicBoxName) {
        return;
    }
    FlagsManager* flags = FlagsManager::Instance();
    // The flags decide, not the contents of _items. Adding a tool does not set its flag here, so
    // the caller must set it before AddItem for the second tool to end the puzzle.
    if (flags == nullptr || !flags->IsFlagSet(Flag::DollObtained) ||
        !flags->IsFlagSet(Flag::MusicBoxObtained)) {
        return;
    }
    flags->SetFlag(Flag::ResolvingBedroomEnigma, false);
    if (TrackingManager* tracking = TrackingManager::Instance()) {
        tracking->EnableSDK();
        tracking->EnableTracking();
    } else {
        engine::Debug::LogWarning(std::string(kRuleTag) + "No tracking manager to resume marker tracking.",
                                  this);
    }
    // The game scene of the scenario being played: "Orlith - MainScene".
    ScenesManager* scenes = ScenesManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (scenes != nullptr && game != nullptr) {
        scenes->SetActiveScene(std::string(::ToString(game->Level())) + " - MainScene");
    } else {
        engine::Debug::LogWarning(
            std::string(kRuleTag) + "No scenes or game manager to make the main scene active.", this);
    }
    // Only the child is switched. The named parent stays active, which matters because the lookup
    // finds active entities only.
    if (engine::Entity* chamberView = FirstChildOf(kChamberName)) {
        chamberView->SetActive(false);
    }
    if (engine::Entity* cameraView = FirstChildOf(kArCameraName)) {
        cameraView->SetActive(true);
    }
    if (UiManager* ui = UiManager::Instance()) {
        // The reward is only handed to the screen; nothing here adds it to the inventory.
        ui->DisplayItemCollectedScreen(bedroomEnigmaReward.Get());
    } else {
        engine::Debug::LogWarning(std::string(kRuleTag) + "No UI manager to show the bedroom reward.", this);
    }
}

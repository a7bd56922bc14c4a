/*
 * Takes a found item from its presentation on the screen into the inventory.
 * DisplayItemCollectedScreen presents the item or queues it. A click leads through CollectItem to
 * a flight, or straight to AddItemToInventoryAndHideCanvas, which clears the screen, stores the
 * item and presents the next one waiting. The steps share _item: while it is set, the screen is
 * taken.
 */
#include "game/ui/UiManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Messages.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/ui/DialogBar.h"

using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;

engine::Ref<UiManager> UiManager::instance;

namespace {
const engine::StaticReset resetInstance([] { UiManager::instance.Reset(); });
}  // namespace

bool UiManager::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<UiManager> messages{
        {"CollectItemScreen_OnClick", &UiManager::CollectItemScreen_OnClick},
        {"DisplayGameOverPopUp", &UiManager::DisplayGameOverPopUp},
        {"HideItemCollectedScreen", &UiManager::HideItemCollectedScreen},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void UiManager::Awake() {
    engine::Debug::Log("awake", this);
    // One on its way out (destroyed at the end of this frame) no longer counts.
    if (UiManager* registered = instance.Get(); registered != nullptr && !registered->IsMarkedForDestroy()) {
        // The whole entity goes, not just this component. Returning here keeps the registered
        // instance in place and leaves the screens untouched.
        engine::Destroy(entity());
        return;
    }
    instance = this;
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    OnLevelLoaded();
    HideItemCollectedScreen();
}

void UiManager::OnLevelLoaded() {
    // Without a game manager no scenario is known, so this is not the tutorial.
    const GameManager* game = GameManager::Instance();
    const bool tutorial = game != nullptr && game->Level() == ARLevel::Tutorial;
    // This can turn the inventory screen on but does not turn it off: in the tutorial it stays as
    // it was.
    if (!tutorial && _inventoryScreen) {
        _inventoryScreen->entity().SetActive(true);
    }
}

void UiManager::HideItemCollectedScreen() {
    if (_inventory && _itemCollectedScreen) {
        _itemCollectedScreen->Hide();
    }
}

void UiManager::DisplayItemCollectedScreen(Item* item) {
    if (item == nullptr || !_inventory || !_itemCollectedScreen) {
        return;
    }
    // A flight still running belongs to the item shown before: it lands first, so that neither
    // item is lost. Its landing presents the next item waiting, if any.
    if (SpriteAnimation* running = CurrentCollectAnimation()) {
        running->StopAnimation();
        _currentCollectAnimation.Reset();
    }
    // The screen shows one item at a time: one still waiting for its click keeps the screen, and
    // this one waits its turn.
    if (_item) {
        // With one item in flight and a second waiting, a third first lands the flight. That
        // landing presents the second, which sets _item again, so the third joins the queue.
        _waitingItems.emplace_back(item);
        return;
    }
    PresentItem(*item);
}

// Uses the collected screen without a check, so callers must have made sure that it is there.
void UiManager::PresentItem(Item& item) {
    _item = &item;
    if (_player) {
        _player->PlayClipFX(_getItem.Get(), false);
    }
    _itemCollectedScreen->SetItem(&item);
    _itemCollectedScreen->Display();
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(item.itemName);
    }
}

void UiManager::PresentNextWaitingItem() {
    // PresentItem sets _item, which ends the loop after one success. An entry whose item is gone
    // is dropped and the next one is tried.
    while (!_waitingItems.empty() && !_item) {
        // Copied, not referenced, because pop_front destroys the queue's own element.
        const engine::Ref<Item> next = _waitingItems.front();
        _waitingItems.pop_front();
        if (next && _inventory && _itemCollectedScreen) {
            PresentItem(*next);
        }
    }
}

void UiManager::CollectItemScreen_OnClick() {
    if (!_itemCollectedScreen) {
        return;
    }
    if (!_inventory) {
        const std::string item = _item ? _item->ToString() : std::string();
        engine::Debug::LogError("Couldn't add item " + item + " to inventory. Reference is missing.", this);
        _itemCollectedScreen->Hide();
        return;
    }
    // Raised before collecting, so listeners run while the item is still on the screen.
    ItemCollectedScreenClicked.InvokeGuarded("UiManager.ItemCollectedScreenClicked");
    CollectItem();
}

SpriteAnimation* UiManager::CurrentCollectAnimation() const {
    SpriteAnimation* running = _currentCollectAnimation.Get();
    // End marks a flight as ended before destroying it, so one whose removal is still pending does
    // not count as running.
    return running != nullptr && !running->HasEnded() ? running : nullptr;
}

void UiManager::CollectItem() {
    if (SpriteAnimation* running = CurrentCollectAnimation()) {
        // Its ending adds the item it carries and clears the one on the screen.
        running->StopAnimation();
    }
    _currentCollectAnimation.Reset();
    SpriteAnimation* flight = GenerateAnimationWrapper(_item.Get());
    // With no template for the item's type or no slot to fly to, the item is added at once,
    // without a flight.
    if (flight == nullptr) {
        AddItemToInventoryAndHideCanvas(_item.Get());
        return;
    }
    _currentCollectAnimation = flight;
    flight->StartAnimation();
}

SpriteAnimation* UiManager::GenerateAnimationWrapper(Item* item) {
    if (!_item || item == nullptr) {
        return nullptr;
    }
    SpriteAnimation* flightTemplate = nullptr;
    switch (item->type) {
        case ItemType::LETTER:
            flightTemplate = _collectBonusAnimation.Get();
            break;
        case ItemType::TOOL:
            flightTemplate = _collectItemAnimation.Get();
            break;
        default:
            throw std::invalid_argument(std::string("Unknown item type ") +
                                        Tarvix::Lumora::ToString(item->type) + ".");
    }
    if (flightTemplate == nullptr) {
        return nullptr;
    }
    Slot* target = GetFirstEmptySlot(item);
    if (target == nullptr) {
        return nullptr;
    }
    engine::Entity* picture = _itemCollectedScreen ? _itemCollectedScreen->ItemEntity() : nullptr;
    // Cloned after the checks above, since a copy removes itself in End and one that was not
    // started would stay behind.
    SpriteAnimation& flight = flightTemplate->Clone();
    // Without a picture the start stays empty. ItemFoundBasicAnimation then returns at once, and
    // its ending still adds the item.
    flight.Init({picture != nullptr ? &picture->transform() : nullptr, &target->transform(), picture}, this);
    // The listener holds the item itself instead of reading _item on landing, so the flight
    // delivers what it set out with. The Ref to the manager covers its removal during the flight.
    flight.AnimationEnding.Add([self = engine::Ref<UiManager>(this), carried = engine::Ref<Item>(item)] {
        if (self) {
            self->AddItemToInventoryAndHideCanvas(carried.Get());
        }
    });
    return &flight;
}

Slot* UiManager::GetFirstEmptySlot(Item* item) {
    if (item == nullptr) {
        return nullptr;
    }
    // A LETTER needs the slot that matches it, while a TOOL takes the next empty one. Null, also
    // given without an inventory screen, means no flight.
    switch (item->type) {
        case ItemType::LETTER:
            return _inventoryScreen ? _inventoryScreen->GetMatchingBonusSlotForItem(item) : nullptr;
        case ItemType::TOOL:
            return _inventoryScreen ? _inventoryScreen->GetNextEmptyItemSlot() : nullptr;
        default:
            throw std::invalid_argument("Item type not yet handled.");
    }
}

void UiManager::AddItemToInventoryAndHideCanvas(Item* item) {
    if (_itemCollectedScreen) {
        _itemCollectedScreen->Hide();
    }
    // Emptied before the last step, because PresentNextWaitingItem does nothing while _item is
    // set.
    _item.Reset();
    if (_itemCollectedScreen) {
        _itemCollectedScreen->DeleteItem();
    }
    if (_inventory) {
        _inventory->AddItem(item);
    }
    // Comes last: any earlier, the hiding and deleting above would remove the next item's picture
    // as well.
    PresentNextWaitingItem();
}

void UiManager::DisplayGameOverPopUp() {
    if (_gameOverPopUp) {
        _gameOverPopUp->SetActive(true);
    }
}

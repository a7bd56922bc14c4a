#pragma once
// The interface that every game scene shares: the inventory and its screen, the item-collected
// screen with the flight of a found item into its slot, the game-over pop-up and the buttons that
// an open puzzle hides. One instance per game scene.

#include <deque>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Slot.h"
#include "game/ui/InventoryScreen.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/SpriteAnimation.h"

class UiManager : public engine::Behaviour {
  public:
    engine::Ref<::Inventory> _inventory;
    engine::Ref<::InventoryScreen> _inventoryScreen;
    engine::Ref<ItemCollectedScreen> _itemCollectedScreen;
    // The entity holding the game-over pop-up.
    engine::Ref<engine::Entity> _gameOverPopUp;
    // The on-screen buttons an open puzzle hides.
    engine::Ref<engine::Entity> buttonsToHide;
    // Flight templates: tools, letters.
    engine::Ref<SpriteAnimation> _collectItemAnimation;
    engine::Ref<SpriteAnimation> _collectBonusAnimation;
    // Configured data that nothing reads.
    engine::Ref<engine::Entity> _bonusItemsParent;
    engine::Ref<SpriteAnimation> _collectAnimation;
    // Played when an item is shown on the item-collected screen.
    engine::Ref<engine::AudioClip> _getItem;

    // The manager in charge: the first one created. Empty once it is destroyed.
    static engine::Ref<UiManager> instance;
    static UiManager* Instance() { return instance.Get(); }

    ::Inventory* Inventory() const { return _inventory.Get(); }
    ::InventoryScreen* InventoryScreen() const { return _inventoryScreen.Get(); }

    // Raised by every click on the item-collected screen, before the item starts its flight.
    engine::Event<> ItemCollectedScreenClicked;

    void DisplayItemCollectedScreen(Tarvix::Lumora::Item* item);
    void CollectItemScreen_OnClick();
    void DisplayGameOverPopUp();
    void HideItemCollectedScreen();
    void CollectItem();
    // The flight of `item` into its slot, not started yet; nullptr when it has none.
    SpriteAnimation* GenerateAnimationWrapper(Tarvix::Lumora::Item* item);
    void AddItemToInventoryAndHideCanvas(Tarvix::Lumora::Item* item);
    Slot* GetFirstEmptySlot(Tarvix::Lumora::Item* item);
    void OnLevelLoaded();

    // The item on the item-collected screen, and the flight that is running.
    Tarvix::Lumora::Item* ShownItem() const { return _item.Get(); }
    SpriteAnimation* CurrentCollectAnimation() const;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    // Shows `item` on the item-collected screen, with its sound and its hint.
    void PresentItem(Tarvix::Lumora::Item& item);
    // Once the screen is free, shows the first item given while another was shown.
    void PresentNextWaitingItem();

    engine::Ref<Tarvix::Lumora::Item> _item;
    // Items given while another waited for its click, in the order they came.
    std::deque<engine::Ref<Tarvix::Lumora::Item>> _waitingItems;
    engine::Ref<SpriteAnimation> _currentCollectAnimation;
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
};

#pragma once
// What the interface tests share: a language file written for the test with a manager that has
// loaded it, and entities built as a scene builds them (fields set before they wake).

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Slot.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/InventoryScreen.h"

namespace ui_testing {

using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;

// The object a test expects to be there; a missing one fails the test instead of crashing it.
template <class T>
T& Must(T* object) {
    if (object == nullptr) {
        throw std::logic_error("an expected object is missing");
    }
    return *object;
}

// An inventory and its screen under a canvas: tool slots, then letter slots whose label entity is
// named after the letter each takes. Every slot has an empty look, a filled look and a glow.
struct InventoryRig {
    engine::Entity* canvas = nullptr;
    Inventory* inventory = nullptr;
    InventoryScreen* screen = nullptr;
    std::vector<Slot*> tools;
    std::vector<Slot*> letters;
};

inline Slot& BuildSlot(const std::string& name, engine::Entity& parent, engine::Vector2 at) {
    auto& entity = engine::Entity::Create(name, &parent);
    entity.AddComponent<engine::RectTransform>().anchoredPosition = at;
    auto& empty = engine::Entity::Create("Empty", &entity);
    auto& filled = engine::Entity::Create("Filled", &entity);
    auto& glow = engine::Entity::Create("Glow", &entity);
    glow.SetActive(false);
    auto& slot = entity.AddComponent<Slot>();
    slot.emptyEntity = &empty;
    slot.notEmptyEntity = &filled;
    slot._particle = &glow;
    return slot;
}

// Builds the rig inside the construction that is running (call it from a recipe).
inline InventoryRig BuildInventoryRig(int toolSlots, const std::vector<std::string>& letterLabels) {
    InventoryRig rig;
    rig.canvas = &engine::Entity::Create("Canvas");
    rig.canvas->AddComponent<engine::Canvas>();
    auto& inventoryEntity = engine::Entity::Create("Inventory");
    inventoryEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    rig.inventory = &inventoryEntity.AddComponent<Inventory>();

    auto& screenEntity = engine::Entity::Create("Inventory Screen", rig.canvas);
    screenEntity.AddComponent<engine::RectTransform>();
    for (int i = 0; i < toolSlots; ++i) {
        rig.tools.push_back(&BuildSlot("Tool Slot " + std::to_string(i), screenEntity,
                                       {-300.0f + 150.0f * static_cast<float>(i), -800.0f}));
    }
    for (const std::string& label : letterLabels) {
        const auto column = static_cast<float>(rig.letters.size());
        Slot& slot = BuildSlot("Letter Slot " + label, screenEntity, {-300.0f + 150.0f * column, -650.0f});
        auto& text = engine::Entity::Create(label, &slot.entity());
        text.AddComponent<engine::Text>().text = label;
        rig.letters.push_back(&slot);
    }
    rig.screen = &screenEntity.AddComponent<InventoryScreen>();
    rig.screen->_inventory = rig.inventory;
    for (Slot* slot : rig.tools) {
        rig.screen->_itemSlots.emplace_back(slot);
    }
    for (Slot* slot : rig.letters) {
        rig.screen->_lettersSlots.emplace_back(slot);
    }
    return rig;
}

// An item asset named `assetName` (the name its inventory entity takes).
inline Item& MakeItem(const std::string& assetName, ItemType type, std::string itemName = {}) {
    auto& item = engine::Assets::Create<Item>(assetName);
    item.itemName = itemName.empty() ? assetName : std::move(itemName);
    item.type = type;
    item.sprite = &engine::Assets::Create<engine::Sprite>(assetName + " Sprite", 64.0f, 64.0f);
    return item;
}

class UiTest : public engine::testing::RuntimeTest {
  protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    void TearDown() override {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
            engine::PlayerPrefs::DeleteKey(LocalizationManager::GAME_LANG);
        }
        RuntimeTest::TearDown();
    }

    void WriteLanguage(Lang lang, const Entries& entries) {
        folder = engine::Application::streamingAssetsPath() + "/Localization";
        ASSERT_TRUE(engine::Files::CreateDirectory(folder));
        std::string text;
        for (const auto& [key, value] : entries) {
            text += "\"" + key + "\",\"" + value + "\"\n";
        }
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/" + ToString(lang) + ".csv", text));
    }

    // A manager that has finished loading `lang`; the log is cleared afterwards.
    LocalizationManager& MakeManager(Lang lang) {
        engine::PlayerPrefs::SetString(LocalizationManager::GAME_LANG, ToString(lang));
        auto& manager = engine::Entity::Create("Localization Manager").AddComponent<LocalizationManager>();
        Tick();
        log.Clear();
        return manager;
    }

    void SwitchTo(LocalizationManager& manager, Lang lang) {
        manager.ChangeLanguage(std::string(ToString(lang)));
        Tick();
    }

    // Builds entities with their fields set before any of them wakes, then wakes them together.
    static void Construct(std::function<void()> recipe) {
        auto& prefab = engine::Assets::Create<engine::Prefab>(
            "Construction", [recipe = std::move(recipe)](engine::Entity&) { recipe(); });
        engine::Instantiate(prefab);
    }

    InventoryRig MakeInventoryRig(int toolSlots, const std::vector<std::string>& letterLabels = {}) {
        InventoryRig rig;
        Construct([&] { rig = BuildInventoryRig(toolSlots, letterLabels); });
        log.Clear();
        return rig;
    }

    // A tracking manager with one registered image tracker, recognising; the log is cleared.
    engine::ar::ImageTracker& MakeTracking() {
        engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
        engine::ar::ImageTracker* tracker = nullptr;
        Construct([&] {
            auto& entity = engine::Entity::Create("Image Tracker");
            tracker = &entity.AddComponent<engine::ar::ImageTracker>();
            entity.AddComponent<TrackerHandler>()._disableTrackerAtInit = false;
        });
        log.Clear();
        return *tracker;
    }

    std::string folder;
};

}  // namespace ui_testing

#pragma once
// The Orlith place scenes played as a player meets them, while "Orlith - MainScene" is not yet
// built: a test menu button starts the Orlith game straight into its main scene, and a stand-in
// main scene holds what the places need from it (flags, sound, the AR rig with the sixteen place
// markers, the interface with the inventory and the item-collected screen). The place scenes are
// the shipped ones; a place not yet built loads as an empty scene.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/SceneNames.h"
#include "content/builders/ARRig.h"
#include "content/builders/MarkerEntity.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "engine/camera/Camera.h"
#include "engine/core/Find.h"
#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/core/GameScenesEvents.h"
#include "game/core/ScenesManager.h"
#include "game/enigmas/UiCamera.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/timer/TimeManager.h"
#include "game/ui/InventoryScreen.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/UiManager.h"
#include "tests/content/ContentRig.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/ui/UiRig.h"

namespace lumora_tests {

// Marker number and place of the sixteen Orlith markers.
inline constexpr std::pair<int, const char*> kOrlithMarkers[] = {
    {1, "Nightstand"},  {2, "Paint"},       {3, "Fireplace"}, {4, "Mirror"},
    {5, "Clock"},       {6, "Books"},       {7, "Wall"},      {8, "ExitDoor"},
    {9, "Candlestick"}, {10, "JewelryBox"}, {11, "Phone"},    {12, "Trapdoor"},
    {13, "Book"},       {14, "Typewriter"}, {15, "Sink"},     {16, "Hand"}};

class OrlithPlaceTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The game's own English texts, so that the places show what a player reads.
        const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
        std::filesystem::copy_file(std::string(LUMORA_PACKAGED_DIR) + "/Localization/en.csv",
                                   folder + "/en.csv", std::filesystem::copy_options::overwrite_existing);
        std::string targets = "lumora-targets 1\n";
        for (int n = 1; n <= 16; ++n) {
            targets += lumora::content::TargetName(n) + " " + std::to_string(n) + "\n";
        }
        WriteTargets(targets);
        engine::SceneCatalog::Register(lumora::content::kMainMenuScene, [] {
            engine::Entity& canvas = lumora::content::MakeCanvas("TestMenuCanvas", 20).entity();
            lumora::content::MakeButton("PlayOrlithButton", canvas, {0, 0}, {400, 150})
                .onClick.AddPersistentListener([] {
                    GameManager::Instance()->SetLevel(ARLevel::Orlith);
                    ScenesManager::Instance()->LoadOrlithGame();
                });
        });
        engine::SceneCatalog::Register(lumora::content::kOrlithMainScene, [] { BuildStandInMainScene(); });
        // The epilogue the open door leads to.
        engine::SceneCatalog::Register(lumora::content::kOrlithEpilogueScene, [] {});
        for (const char* place : lumora::content::kOrlithPlaceScenes) {
            if (!engine::SceneCatalog::Contains(place)) {
                engine::SceneCatalog::Register(place, [] {});
            }
        }
    }

    // Boots the game and plays until the Orlith places are loaded and tracking runs.
    void EnterOrlithGame() {
        StartGame();
        ASSERT_EQ(Play("until scene \"MainMenu\" within 5\n"
                       "tap PlayOrlithButton\n"
                       "until scene \"Orlith - MainScene\" within 20\n"
                       "until log \"Pair added to references dictionary.\" within 2\n"
                       "wait 0.5\n"),
                  lumora::session::SessionRunner::Outcome::Passed)
            << failure;
    }

    // Plays the script and fails the test with the failing line.
    void Expect(const std::string& script) {
        EXPECT_EQ(Play(script), lumora::session::SessionRunner::Outcome::Passed) << failure;
    }

    // Taps `button` `times` times.
    static std::string Presses(const std::string& button, int times) {
        std::string script;
        for (int i = 0; i < times; ++i) {
            script += "tap " + button + "\n";
        }
        return script;
    }

    // Takes the item an interaction has just shown on the item-collected screen.
    static std::string Collect(const std::string& item) {
        return "wait 0.5\ntap ItemCollectedScreen\nuntil item " + item + " within 3\n";
    }

    static engine::Entity& Must(const std::string& name) {
        engine::Entity* found = engine::Entity::Find(name);
        if (found == nullptr) {
            throw std::logic_error("no active entity named " + name);
        }
        return *found;
    }

    // The component `C` of the active entity `name`.
    template <class C>
    static C& Part(const std::string& name) {
        C* found = Must(name).GetComponent<C>();
        if (found == nullptr) {
            throw std::logic_error(name + " lacks the component looked for");
        }
        return *found;
    }

    static Inventory& Bag() {
        Inventory* inventory = engine::FindObjectOfType<Inventory>();
        if (inventory == nullptr) {
            throw std::logic_error("no inventory");
        }
        return *inventory;
    }

    static Tarvix::Lumora::FlagsManager& Flags() { return *Tarvix::Lumora::FlagsManager::Instance(); }

  private:
    static void BuildStandInMainScene() {
        using namespace lumora::content;
        engine::Entity::Create("GameScenesEvents").AddComponent<GameScenesEvents>();
        engine::Entity::Create("FlagsManager").AddComponent<Tarvix::Lumora::FlagsManager>();
        Tarvix::Lumora::Audio::testing::BuildAudioRig(6);
        // The game's clock, which a successful end reads its finishing time from.
        engine::Entity::Create("TimeManager").AddComponent<Tarvix::Lumora::Timer::TimeManager>();
        auto& uiCamera = engine::Entity::Create("UiCamera");
        uiCamera.AddComponent<engine::Camera>().farClipPlane = 100;
        uiCamera.AddComponent<Tarvix::Lumora::Tools::UiCamera>();
        const ARRig rig = BuildARRig();
        for (const auto& [number, place] : kOrlithMarkers) {
            BuildMarker(*rig.imageTracker, {.number = number, .place = place, .scenario = "Orlith"});
        }

        engine::Entity& canvas = MakeCanvas("UI", 6).entity();
        engine::Entity& managerEntity = engine::Entity::Create("UiManager", &canvas);
        managerEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
        auto& inventory = managerEntity.AddComponent<Inventory>();
        // What the chamber gives once the doll and the music box are held.
        inventory.bedroomEnigmaReward = &GameItem("PlanchetteOuija");
        engine::Entity& inventoryEntity = engine::Entity::Create("InventoryScreen", &canvas);
        inventoryEntity.AddComponent<engine::RectTransform>();
        auto& screen = inventoryEntity.AddComponent<InventoryScreen>();
        screen._inventory = &inventory;
        for (int i = 0; i < 6; ++i) {
            screen._itemSlots.emplace_back(&ui_testing::BuildSlot(
                "ItemSlot" + std::to_string(i + 1), inventoryEntity, {-375.0f + 150.0f * i, -800.0f}));
        }
        int column = 0;
        for (const char* letter : {"E", "S", "C", "A", "P", "E2"}) {
            Slot& slot = ui_testing::BuildSlot(std::string("LetterSlotUI_") + letter, inventoryEntity,
                                               {-375.0f + 150.0f * column++, -660.0f});
            engine::Entity::Create(letter, &slot.entity()).AddComponent<engine::RectTransform>();
            screen._lettersSlots.emplace_back(&slot);
        }
        // Where the diary's view is; the main scene holds the real one.
        engine::Entity& diaryRoot = engine::Entity::Create("BookEnigmaRoot", &canvas);
        diaryRoot.AddComponent<engine::RectTransform>();
        engine::Entity::Create("BookEnigma", &diaryRoot).SetActive(false);
        engine::Entity& itemScreenEntity = engine::Entity::Create("ItemCollectedScreen", &canvas);
        Stretch(itemScreenEntity);
        itemScreenEntity.AddComponent<engine::CanvasRenderer>();
        itemScreenEntity.AddComponent<engine::Image>();
        engine::Entity& frame = engine::Entity::Create("ItemFrame", &itemScreenEntity);
        frame.AddComponent<engine::RectTransform>();
        auto& itemScreen = itemScreenEntity.AddComponent<ItemCollectedScreen>();
        itemScreen._itemParent = &frame;
        auto& ui = managerEntity.AddComponent<UiManager>();
        ui._inventory = &inventory;
        ui._inventoryScreen = &screen;
        ui._itemCollectedScreen = &itemScreen;
        itemScreenEntity.AddComponent<engine::Button>().onClick.AddPersistentListener(
            &ui, &UiManager::CollectItemScreen_OnClick);
    }
};

}  // namespace lumora_tests

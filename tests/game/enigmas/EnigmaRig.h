#pragma once
// What the puzzle tests share: a game scene with the surroundings a puzzle view acts on (game
// manager, flags, dialog bar, UI manager with its inventory and item-collected screen, the in-game
// buttons, recognition, sound, the UI camera), and puzzle views built as a scene builds them.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/ar/TrackerCanvas.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackingManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/GameManager.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/UiCamera.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/ui/DialogBar.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/UiManager.h"
#include "tests/game/audio/AudioRig.h"

namespace enigma_testing {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Audio::testing::Must;
using Flag = Tarvix::Lumora::FlagsManager::Flag;

struct Surroundings {
    std::optional<ARLevel> level = ARLevel::Orlith;
    bool flags = true;
    bool dialogBar = true;
    bool ui = true;
    bool tracking = true;
    bool uiCamera = true;
    float farClipPlane = 100;
};

struct Game {
    GameManager* game = nullptr;
    FlagsManager* flags = nullptr;
    engine::Text* barText = nullptr;
    UiManager* ui = nullptr;
    Inventory* inventory = nullptr;
    engine::Entity* buttons = nullptr;
    engine::ar::ImageTracker* tracker = nullptr;
    engine::Camera* uiCamera = nullptr;
    engine::RecordingAudioOutput* audio = nullptr;
};

// The smallest puzzle: a latch the player opens. Solving it quits the view; each Resolve that
// marks it solved is noted with its game time and whether it came while standing by.
class LockEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    bool open = false;
    std::vector<double> resolvedAt;
    bool standingByWhenResolved = false;

    void SetOpen(bool value) {
        open = value;
        CheckSolution();
    }
    bool HasInventory() const { return static_cast<bool>(_inventory); }

    void CheckSolution() override {
        if (open && !isResolved) {
            StartRoutine(ResolveCooldownCoroutine());
        }
    }
    void Resolve() override {
        if (isResolved) {
            return;
        }
        standingByWhenResolved = isStandedBy;
        resolvedAt.push_back(engine::Time::time());
        QuitEnigma();
        HauntedEnigma::Resolve();
    }
};

inline constexpr const char* kBarUntouched = "(untouched)";

class PuzzleTest : public engine::testing::RuntimeTest {
  protected:
    // Loads the game scene with the chosen surroundings and lets them start; the log is cleared.
    void BuildGame(const Surroundings& with = {}) {
        game = {};
        game.audio = &engine::RecordingAudioOutput::Install();
        LoadScene("Orlith - MainScene", [this, with] {
            Tarvix::Lumora::Audio::testing::BuildAudioRig();
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            if (with.level) {
                game.game = &engine::Entity::Create("Game Manager").AddComponent<GameManager>();
                game.game->SetLevel(*with.level);
            }
            if (with.flags) {
                game.flags = &engine::Entity::Create("Flags Manager").AddComponent<FlagsManager>();
            }
            if (with.dialogBar) {
                auto& bar = engine::Entity::Create("Dialog Bar");
                game.barText = &bar.AddComponent<engine::Text>();
                game.barText->text = kBarUntouched;
                bar.AddComponent<DialogBar>();
            }
            if (with.ui) {
                BuildUi();
            }
            if (with.tracking) {
                engine::Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
                auto& trackerEntity = engine::Entity::Create("Image Tracker");
                game.tracker = &trackerEntity.AddComponent<engine::ar::ImageTracker>();
                trackerEntity.AddComponent<TrackerHandler>()._disableTrackerAtInit = false;
            }
            if (with.uiCamera) {
                auto& cameraEntity = engine::Entity::Create("UI Camera");
                game.uiCamera = &cameraEntity.AddComponent<engine::Camera>();
                game.uiCamera->farClipPlane = with.farClipPlane;
                cameraEntity.AddComponent<Tarvix::Lumora::Tools::UiCamera>();
            }
        });
        Tick();
        log.Clear();
        game.audio->Clear();
    }

    // Builds entities with their fields set before any of them wakes, then wakes them together.
    static void Construct(std::function<void()> recipe) {
        auto& prefab = engine::Assets::Create<engine::Prefab>(
            "Construction", [recipe = std::move(recipe)](engine::Entity&) { recipe(); });
        engine::Instantiate(prefab);
    }

    // A puzzle canvas (with a ray caster) holding the hidden view `name` with a tracker canvas and
    // the puzzle T; `configure` sets the puzzle's fields and adds what the view holds.
    template <class T>
    T& BuildView(const std::string& name, const std::function<void(T&)>& configure = {}) {
        T* puzzle = nullptr;
        Construct([&] {
            auto& canvasEntity = engine::Entity::Create(name + " Canvas");
            canvasEntity.AddComponent<engine::RectTransform>();
            canvasEntity.AddComponent<engine::Canvas>();
            canvasEntity.AddComponent<engine::GraphicRaycaster>();
            auto& view = engine::Entity::Create(name, &canvasEntity);
            view.AddComponent<engine::RectTransform>();
            view.AddComponent<TrackerCanvas>();
            view.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            puzzle = &view.AddComponent<T>();
            if (configure) {
                configure(*puzzle);
            }
            view.SetActive(false);
        });
        return *puzzle;
    }

    static engine::Canvas& CanvasOf(engine::Component& puzzle) {
        return *puzzle.entity().GetComponentInParent<engine::Canvas>(true);
    }

    // Clips played through the effect sources, in order ("play:Error").
    std::vector<std::string> Played() const { return game.audio->Summary(); }

    Game game;

  private:
    void BuildUi() {
        auto& canvas = engine::Entity::Create("UI Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& inventoryEntity = engine::Entity::Create("Inventory");
        inventoryEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
        game.inventory = &inventoryEntity.AddComponent<Inventory>();
        auto& screenEntity = engine::Entity::Create("Item Collected Screen", &canvas);
        screenEntity.AddComponent<engine::RectTransform>();
        auto& frame = engine::Entity::Create("Frame", &screenEntity);
        frame.AddComponent<engine::RectTransform>();
        auto& collected = screenEntity.AddComponent<ItemCollectedScreen>();
        collected._itemParent = &frame;
        game.buttons = &engine::Entity::Create("In-game Buttons", &canvas);
        auto& managerEntity = engine::Entity::Create("UI Manager");
        game.ui = &managerEntity.AddComponent<UiManager>();
        game.ui->_inventory = game.inventory;
        game.ui->_itemCollectedScreen = &collected;
        game.ui->buttonsToHide = game.buttons;
    }
};

inline Tarvix::Lumora::Item& MakeReward(const std::string& name) {
    auto& item = engine::Assets::Create<Tarvix::Lumora::Item>(name);
    item.itemName = name;
    item.type = Tarvix::Lumora::ItemType::TOOL;
    item.sprite = &engine::Assets::Create<engine::Sprite>(name + " Sprite", 64.0f, 64.0f);
    return item;
}

}  // namespace enigma_testing

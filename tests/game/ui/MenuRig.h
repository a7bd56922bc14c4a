#pragma once
// What the menu and pop-up tests share: the boot scene with the persistent managers, the loading
// screen, a main menu with its markers pop-up, a game scene with its quit and game-over pop-ups and
// Escape handler, and plain scenes for the rest; every interface element can be tapped.

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScreen.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/localisation/LocalizedData.h"
#include "game/timer/TimeManager.h"
#include "game/ui/InputManagerGame.h"
#include "game/ui/InputManagerMainMenu.h"
#include "game/ui/Menu.h"
#include "game/ui/PopUp.h"
#include "game/ui/QuitPopUp.h"
#include "game/ui/UiManager.h"
#include "tests/game/core/ScenesRig.h"

namespace menu_testing {

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Timer::TimeManager;

inline engine::Button& BuildButton(const std::string& name, engine::Entity& parent, engine::Vector2 at) {
    auto& entity = engine::Entity::Create(name, &parent);
    auto& rect = entity.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = {200, 120};
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>();
    return entity.AddComponent<engine::Button>();
}

inline engine::Entity& BuildCanvas(const std::string& name) {
    auto& entity = engine::Entity::Create(name);
    entity.AddComponent<engine::RectTransform>();
    entity.AddComponent<engine::Canvas>();
    entity.AddComponent<engine::GraphicRaycaster>();
    return entity;
}

// A hidden pop-up of type T under `canvas`: its own entity is the root, a panel pops in 0.25 s,
// "<name>Yes" validates and "<name>No" cancels.
template <class T>
T& BuildPopUp(const std::string& name, engine::Entity& canvas) {
    auto& entity = engine::Entity::Create(name, &canvas);
    auto& root = entity.AddComponent<engine::RectTransform>();
    auto& panel = engine::Entity::Create(name + "Panel", &entity).AddComponent<engine::RectTransform>();
    T& popUp = entity.AddComponent<T>();
    popUp.root = &root;
    popUp.popUp = &panel;
    popUp._btnNext = &BuildButton(name + "Yes", panel.entity(), {-200, 0});
    popUp._btnBack = &BuildButton(name + "No", panel.entity(), {200, 0});
    entity.SetActive(false);
    return popUp;
}

struct Rig {
    engine::Ref<GameManager> game;
    engine::Ref<ScenesManager> scenes;
    engine::Ref<Menu> menu;
    engine::Ref<PopUp> markers;
    engine::Ref<engine::Button> tutorialButton;
    engine::Ref<engine::Button> hauntedButton;
    engine::Ref<engine::Button> orlithButton;
    engine::Ref<FlagsManager> flags;
    engine::Ref<Inventory> inventory;
    engine::Ref<TimeManager> clock;
    engine::Ref<QuitPopUp> quit;
    engine::Ref<GameOverPopUp> gameOver;
    engine::Ref<UiManager> ui;
};

// The menu scene "Menu" as the main menu's content makes it.
inline void BuildMenu(Rig& rig) {
    engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = BuildCanvas("MenuCanvas");
    rig.tutorialButton = &BuildButton("TutorialButton", canvas, {0, 300});
    rig.hauntedButton = &BuildButton("HauntedButton", canvas, {0, 0});
    rig.orlithButton = &BuildButton("OrlithButton", canvas, {0, -300});
    rig.markers = &BuildPopUp<PopUp>("MarkersPopup", canvas);
    auto& menu = canvas.AddComponent<Menu>();
    menu._tutorialButton = rig.tutorialButton.Get();
    menu._hauntedMansionButton = rig.hauntedButton.Get();
    menu._orlithButton = rig.orlithButton.Get();
    menu._markersPopup = rig.markers.Get();
    rig.menu = &menu;
    engine::Entity::Create("InputManagerMainMenu").AddComponent<InputManagerMainMenu>();
}

// The parts of a game scene the way out of a game needs: flags, inventory, a countdown of
// `minutes`, the UI manager with the game-over pop-up, the quit pop-up and its Escape handler.
inline void BuildGameScene(Rig& rig, int minutes) {
    engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
    rig.flags = &engine::Entity::Create("FlagsManager").AddComponent<FlagsManager>();
    auto& clockEntity = engine::Entity::Create("TimeManager");
    rig.clock = &clockEntity.AddComponent<TimeManager>();
    rig.clock->_gameTime = minutes;
    using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;
    auto& minutesUnit = engine::Assets::Create<LocalizedStringData>("Minutes Unit");
    minutesUnit._en = " min ";
    auto& secondsUnit = engine::Assets::Create<LocalizedStringData>("Seconds Unit");
    secondsUnit._en = " s";
    rig.clock->_minutesUnit = &minutesUnit;
    rig.clock->_secondsUnit = &secondsUnit;
    rig.inventory = &engine::Entity::Create("Inventory").AddComponent<Inventory>();
    auto& canvas = BuildCanvas("PopUpCanvas");
    rig.gameOver = &BuildPopUp<GameOverPopUp>("GameOverPopUp", canvas);
    rig.quit = &BuildPopUp<QuitPopUp>("QuitPopUp", canvas);
    auto& ui = engine::Entity::Create("UiManager").AddComponent<UiManager>();
    ui._inventory = rig.inventory.Get();
    ui._gameOverPopUp = &rig.gameOver->entity();
    rig.ui = &ui;
    auto& input = engine::Entity::Create("InputManagerGame").AddComponent<InputManagerGame>();
    input._quitPopup = rig.quit.Get();
    input._flagsManager = rig.flags.Get();
}

// Registers "Boot", "Loading", "Menu" (the main menu) and the scenario scenes: "Orlith - MainScene"
// and "Haunted - MainScene" are game scenes with an hour to play, the others are plain.
inline void RegisterScenes(Rig& rig) {
    engine::SceneCatalog::Register("Boot", [&rig] {
        engine::Entity& managers = engine::Entity::Create("Managers");
        rig.game = &managers.AddComponent<GameManager>();
        auto& scenes = managers.AddComponent<ScenesManager>();
        lumora_tests::ConfigureCatalogue(scenes);
        rig.scenes = &scenes;
    });
    engine::SceneCatalog::Register("Loading", [] {
        engine::Entity& screen = engine::Entity::Create("Loading Screen");
        auto& bar = engine::Entity::Create("Bar", &screen).AddComponent<engine::Image>();
        bar.type = engine::Image::Type::Filled;
        screen.AddComponent<LoadingScreen>()._loadingBar = &bar;
    });
    engine::SceneCatalog::Register("Menu", [&rig] { BuildMenu(rig); });
    for (const char* game : {"Orlith - MainScene", "Haunted - MainScene"}) {
        engine::SceneCatalog::Register(game, [&rig] { BuildGameScene(rig, 60); });
    }
    for (const char* plain :
         {"Tutorial", "Orlith - Intro", "Orlith - Epilogue", "Haunted - Intro", "Haunted - Epilogue",
          "Haunted - Book", "Orlith - Mirror", "Orlith - Clock", "Orlith - Book"}) {
        engine::SceneCatalog::Register(
            plain, [name = std::string(plain)] { engine::Entity::Create(name + " Root"); });
    }
}

class MenuTest : public engine::testing::RuntimeTest {
  protected:
    // Boots, then goes to `scene` through the loading screen as the game does, and lets it settle.
    void Boot() {
        RegisterScenes(rig);
        engine::SceneManager::LoadScene("Boot");
        Tick();
    }

    void GoTo(void (ScenesManager::*load)()) {
        (rig.scenes.Get()->*load)();
        Advance(2.0);
    }

    void TapAndWait(engine::Entity& entity) {
        ASSERT_TRUE(engine::InputSimulator::Tap(entity));
        Frames(engine::InputSimulator::kTapFrames);
    }

    void PressEscape() {
        engine::InputSimulator::PressKey(engine::Key::Escape);
        engine::InputSimulator::ReleaseKey(engine::Key::Escape);
        Frames(2);
    }

    Rig rig;
};

}  // namespace menu_testing

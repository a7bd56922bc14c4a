#pragma once
// The parts a main game scene ("Haunted - MainScene", "Orlith - MainScene") is made of, each
// building its roots in the scene being built: the AR rig with the scenario's markers, the
// interface with the inventory and the views that take dropped items, the clock, the story's events
// and their screens, the final trapdoor view and the pop-ups. GameScene.h puts them together in
// root order; a scenario adds what only it has through the hooks of its settings.

#include <functional>
#include <string>
#include <vector>

#include "content/builders/ARRig.h"
#include "content/builders/MarkerEntity.h"
#include "content/builders/PuzzleView.h"
#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/ui/ui.h"
#include "game/cinematics/InGameEventHandler.h"
#include "game/enigmas/BookEnigma.h"
#include "game/enigmas/TrapdoorContentSelector.h"
#include "game/enigmas/TrapdoorEnigma.h"
#include "game/gameplay/Item.h"
#include "game/ui/QuitPopUp.h"
#include "game/ui/UiManager.h"

namespace lumora::content::game_scene {

// The key the dialog bar shows while no place is seen.
inline constexpr const char* kNothing = "Nothing";
// Canvas sorting orders of the game scene.
inline constexpr int kUiSortingOrder = 6;
inline constexpr int kEventScreensSortingOrder = 12;
inline constexpr int kPopUpSortingOrder = 15;
// The six letters in the order of the word, by their identity.
inline constexpr const char* kLetters[] = {"E", "S", "C", "A", "P", "E2"};
// Width of a column of the inventory's rows, and of the doors' letter hollows.
inline constexpr float kSlotSpacing = 150;

// "UiCamera": the camera that renders the interface and the puzzle views.
engine::Camera& BuildUiCamera();

// One card of the scenario: its number, its place as the marker's name gives it, and whether its
// content lives in its own place scene (false: under the marker's bridge in the game scene).
struct MarkerPlace {
    int number = 0;
    const char* place = "";
    bool referenced = true;
};

struct Rig {
    ARRig ar;
    std::vector<Marker> markers;
    TrapdoorContentSelector* trapdoorSelector = nullptr;
};
// "TrackingManager" and "AR Camera" with one marker entity per card under its image tracker. The
// mirror's card whispers and the trapdoor's creaks the first time each is seen; the trapdoor's marker
// chooses what its card shows.
Rig BuildRig(const std::string& scenario, const std::vector<MarkerPlace>& markers);

struct Interface {
    UiManager* ui = nullptr;
    engine::Entity* canvas = nullptr;
    engine::Text* timerText = nullptr;
    engine::Button* torchButton = nullptr;
    engine::Button* quitButton = nullptr;
    Tarvix::Lumora::BookEnigma* book = nullptr;
};
struct InterfaceSettings {
    // "Haunted" or "Orlith": the diary's pages are "<scenario>Diary1L"...
    std::string scenario;
    // The letter the restored diary gives.
    std::string diaryReward;
    // What the inventory gives once the chamber's two finds are held; empty for none.
    std::string bedroomReward{};
    // Further views that take items dropped from the inventory, built in the canvas after the diary.
    std::function<void(engine::Entity& canvas)> dropViews{};
};
// The "UI" canvas, drawn by the interface camera.
Interface BuildInterface(engine::Camera& uiCamera, const InterfaceSettings& settings);

// A puzzle view inside the "UI" canvas: "<Puzzle>Root" (a plain rectangle, active) > "<Puzzle>"
// (inactive), so that items dragged from the inventory reach it.
template <class Puzzle>
Puzzle& BuildViewInInterface(engine::Entity& canvas, const PuzzleViewSettings& settings);
engine::Entity& InterfaceViewShell(engine::Entity& canvas, const PuzzleViewSettings& settings);

// "TimeManager": sixty minutes, shown on `timerText`; running out ends the game.
void BuildTimeManager(engine::Text& timerText);

// "InGameEventHandler" and, after it, "EventScreens" with the three cinematics and three scares,
// drawn with the scenario's pictures ("img_cine_orlith" + `pictureSuffix`, "_o" or "_h").
InGameEventHandler& BuildEventHandler();
void BuildEventScreens(InGameEventHandler& handler, const std::string& pictureSuffix);

struct TrapdoorViewSettings {
    // The place scene whose text the bar shows while the view is up.
    std::string sceneName;
    std::string textKey;
    // A "ClimbDownButton" that ends the game; without it the view is a farewell only.
    bool climbDown = false;
};
// "TrapdoorEnigmaRoot": the final view the trapdoor's card brings up once its story is over.
TrapdoorEnigma& BuildTrapdoorView(const TrapdoorViewSettings& settings);

struct PopUps {
    QuitPopUp* quit = nullptr;
    GameOverPopUp* gameOver = nullptr;
};
// "PopUpCanvas" with the game-over and quit pop-ups.
PopUps BuildPopUps();

template <class Puzzle>
Puzzle& BuildViewInInterface(engine::Entity& canvas, const PuzzleViewSettings& settings) {
    engine::Entity& view = InterfaceViewShell(canvas, settings);
    auto& puzzle = view.AddComponent<Puzzle>();
    FinishPuzzleView(settings, view, puzzle);
    return puzzle;
}

}  // namespace lumora::content::game_scene

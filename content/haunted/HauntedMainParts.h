#pragma once
// The parts "Haunted - MainScene" is made of, each building its roots in the scene being built:
// the AR rig with the fifteen markers and the front door, the interface with the inventory and the
// two views that take dropped letters and pages, the clock, the story's events and their screens,
// the final trapdoor view and the pop-ups. The scene's recipe calls them in root order and then
// joins what crosses from one part to another.

#include <string>

#include "content/builders/ARRig.h"
#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/ui/ui.h"
#include "game/cinematics/InGameEventHandler.h"
#include "game/enigmas/BookEnigma.h"
#include "game/enigmas/ExitDoorEnigma.h"
#include "game/enigmas/TrapdoorContentSelector.h"
#include "game/enigmas/TrapdoorEnigma.h"
#include "game/ui/QuitPopUp.h"
#include "game/ui/UiManager.h"

namespace lumora::content::haunted_main {

inline constexpr const char* kScenario = "Haunted";
// The key the dialog bar shows while no place is seen.
inline constexpr const char* kNothing = "Nothing";
// Canvas sorting orders of the game scene.
inline constexpr int kUiSortingOrder = 6;
inline constexpr int kEventScreensSortingOrder = 12;
inline constexpr int kPopUpSortingOrder = 15;

// "UiCamera": the camera that renders the interface and the puzzle views.
engine::Camera& BuildUiCamera();

struct Rig {
    ARRig ar;
    TrapdoorContentSelector* trapdoorSelector = nullptr;
};
// "TrackingManager" and "AR Camera" with the markers of the scenario under its image tracker, the
// door's content under marker 8.
Rig BuildRig();

struct Interface {
    UiManager* ui = nullptr;
    engine::Text* timerText = nullptr;
    engine::Button* torchButton = nullptr;
    engine::Button* quitButton = nullptr;
    ExitDoorEnigma* exitDoor = nullptr;
    Tarvix::Lumora::BookEnigma* book = nullptr;
};
// The "UI" canvas, drawn by the interface camera.
Interface BuildInterface(engine::Camera& uiCamera);

// "TimeManager": sixty minutes, shown on `timerText`; running out ends the game.
void BuildTimeManager(engine::Text& timerText);

// "InGameEventHandler" and, after it, "EventScreens" with the three cinematics and three scares.
InGameEventHandler& BuildEventHandler();
void BuildEventScreens(InGameEventHandler& handler);

// "TrapdoorEnigmaRoot": the farewell view the open hatch shows; climbing down ends the game.
TrapdoorEnigma& BuildTrapdoorView();

struct PopUps {
    QuitPopUp* quit = nullptr;
    GameOverPopUp* gameOver = nullptr;
};
// "PopUpCanvas" with the game-over and quit pop-ups.
PopUps BuildPopUps();

}  // namespace lumora::content::haunted_main

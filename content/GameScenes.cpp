/*
 * Fills the engine's scene catalogue, which ties a scene's name to the function that builds it.
 * The boot, menu, tutorial, intro, main and epilogue scenes are registered through functions of
 * their own, declared in the included content headers. The places of the two scenarios are
 * registered directly, each as a name and a builder from the haunted or orlith namespace.
 */
#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/haunted/HauntedEpilogueScene.h"
#include "content/haunted/HauntedIntroScene.h"
#include "content/haunted/HauntedMainScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/menu/LoadingScreenScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/orlith/OrlithEpilogueScene.h"
#include "content/orlith/OrlithIntroScene.h"
#include "content/orlith/OrlithMainScene.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/tutorial/TutorialScene.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace lumora::content {

// Builders are passed here as functions, not called, so this function itself constructs no scene.
// A new place needs its builder declared in the matching places header and one more line here.
void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
    RegisterMainMenu();
    RegisterTutorialScene();
    RegisterHauntedIntroScene();
    RegisterHauntedMainScene();
    RegisterHauntedEpilogueScene();
    RegisterOrlithIntroScene();
    RegisterOrlithMainScene();
    RegisterOrlithEpilogueScene();
    // Nothing ties the text to the function at compile time: a name paired with the wrong builder
    // still compiles, so check both halves of a line when editing it.
    engine::SceneCatalog::Register("Haunted - Nightstand", haunted::BuildNightstand);
    engine::SceneCatalog::Register("Haunted - Fireplace", haunted::BuildFireplace);
    engine::SceneCatalog::Register("Haunted - Paint", haunted::BuildPaint);
    engine::SceneCatalog::Register("Haunted - Book", haunted::BuildBook);
    engine::SceneCatalog::Register("Haunted - Candlestick", haunted::BuildCandlestick);
    engine::SceneCatalog::Register("Haunted - JewelryBox", haunted::BuildJewelryBox);
    engine::SceneCatalog::Register("Haunted - Hand", haunted::BuildHand);
    engine::SceneCatalog::Register("Haunted - Books", haunted::BuildBooks);
    engine::SceneCatalog::Register("Haunted - Clock", haunted::BuildClock);
    engine::SceneCatalog::Register("Haunted - Typewriter", haunted::BuildTypewriter);
    engine::SceneCatalog::Register("Haunted - Sink", haunted::BuildSink);
    engine::SceneCatalog::Register("Haunted - Phone", haunted::BuildPhone);
    engine::SceneCatalog::Register("Haunted - Mirror", haunted::BuildMirror);
    engine::SceneCatalog::Register("Haunted - Wall", haunted::BuildWall);
    engine::SceneCatalog::Register("Haunted - Trapdoor", haunted::BuildTrapdoor);
    // Many builders have the same name in both scenarios, such as BuildNightstand, so the
    // namespace alone decides which room is built. The prefix in the scene name keeps the two
    // entries apart in the same way.
    engine::SceneCatalog::Register("Orlith - Nightstand", orlith::BuildNightstand);
    engine::SceneCatalog::Register("Orlith - Paint", orlith::BuildPaint);
    engine::SceneCatalog::Register("Orlith - Fireplace", orlith::BuildFireplace);
    engine::SceneCatalog::Register("Orlith - Mirror", orlith::BuildMirror);
    engine::SceneCatalog::Register("Orlith - Clock", orlith::BuildClock);
    engine::SceneCatalog::Register("Orlith - Books", orlith::BuildBooks);
    engine::SceneCatalog::Register("Orlith - Wall", orlith::BuildWall);
    // ExitDoor, like Bedroom below, has no Haunted counterpart, which is why this scenario lists
    // 17 places against 15.
    engine::SceneCatalog::Register("Orlith - ExitDoor", orlith::BuildExitDoor);
    engine::SceneCatalog::Register("Orlith - Candlestick", orlith::BuildCandlestick);
    engine::SceneCatalog::Register("Orlith - JewelryBox", orlith::BuildJewelryBox);
    engine::SceneCatalog::Register("Orlith - Phone", orlith::BuildPhone);
    engine::SceneCatalog::Register("Orlith - Trapdoor", orlith::BuildTrapdoor);
    engine::SceneCatalog::Register("Orlith - Book", orlith::BuildBook);
    engine::SceneCatalog::Register("Orlith - Typewriter", orlith::BuildTypewriter);
    engine::SceneCatalog::Register("Orlith - Sink", orlith::BuildSink);
    engine::SceneCatalog::Register("Orlith - Hand", orlith::BuildHand);
    engine::SceneCatalog::Register("Orlith - Bedroom", orlith::BuildBedroom);
}

}  // namespace lumora::content

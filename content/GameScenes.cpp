#include "content/GameScenes.h"

#include "content/boot/Boot.h"
#include "content/menu/LoadingScreenScene.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace lumora::content {

void RegisterGameScenes() {
    RegisterBoot();
    RegisterLoadingScreen();
    engine::SceneCatalog::Register("Orlith - Nightstand", orlith::BuildNightstand);
    engine::SceneCatalog::Register("Orlith - Paint", orlith::BuildPaint);
    engine::SceneCatalog::Register("Orlith - Fireplace", orlith::BuildFireplace);
    engine::SceneCatalog::Register("Orlith - Mirror", orlith::BuildMirror);
    engine::SceneCatalog::Register("Orlith - Clock", orlith::BuildClock);
    engine::SceneCatalog::Register("Orlith - Books", orlith::BuildBooks);
    engine::SceneCatalog::Register("Orlith - Wall", orlith::BuildWall);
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

#include "content/orlith/OrlithMainScene.h"

#include "content/SceneNames.h"
#include "content/builders/GameScene.h"
#include "content/builders/StoryAudio.h"
#include "engine/ar/ImageTrackable.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/ar/ImageTrackerData.h"

namespace lumora::content {
namespace {

using namespace game_scene;

constexpr const char* kWallMarker = "Marker 7 - Wall";

// "ImageTrackerData", the last root: it keeps the wall's card, whose loss the way into the chamber
// reports, for the whole run. Only the wall's marker hands it its target when recognised; it asks
// for the registered data then, since from the second game on this scene's copy has handed its
// events over and gone.
void BuildImageTrackerData(const Rig& rig) {
    auto& data = engine::Entity::Create("ImageTrackerData").AddComponent<ImageTrackerData>();
    for (const Marker& marker : rig.markers) {
        if (marker.entity->name != kWallMarker) {
            continue;
        }
        data.trackerEvent = marker.events;
        if (auto* trackable = marker.entity->GetComponent<engine::ar::ImageTrackable>()) {
            trackable->OnImageRecognized.AddPersistentListener([](engine::ar::ImageTarget& target) {
                if (ImageTrackerData* registered = ImageTrackerData::instance.Get()) {
                    registered->GetComponent(target);
                }
            });
        }
    }
}

void BuildOrlithMainScene() {
    BuildGameScene({
        .scenario = "Orlith",
        .markers = {{1, "Nightstand"},
                    {2, "Paint"},
                    {3, "Fireplace"},
                    {4, "Mirror"},
                    {5, "Clock"},
                    {6, "Books"},
                    {7, "Wall"},
                    {8, "ExitDoor"},
                    {9, "Candlestick"},
                    {10, "JewelryBox"},
                    {11, "Phone"},
                    {12, "Trapdoor"},
                    {13, "Book"},
                    {14, "Typewriter"},
                    {15, "Sink"},
                    {16, "Hand"}},
        .ambience = &story_audio::Looping("amb_orlith_loop"),
        .pictureSuffix = "_o",
        .interface = {.scenario = "Orlith", .diaryReward = "LetterA", .bedroomReward = "PlanchetteOuija"},
        // The dissolve ends the game: the farewell only closes.
        .trapdoorView = {.sceneName = "Orlith - Trapdoor", .textKey = "OrlithTrapdoorFinalText"},
        .lastRoots = BuildImageTrackerData,
    });
}

}  // namespace

void RegisterOrlithMainScene() {
    engine::SceneCatalog::Register(kOrlithMainScene, BuildOrlithMainScene);
}

}  // namespace lumora::content

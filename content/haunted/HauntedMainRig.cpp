// The AR side of "Haunted - MainScene": the tracking manager, the AR camera with one marker entity
// per place card, and the front door, whose content lives under marker 8 in this scene.

#include <array>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/MarkerEntity.h"
#include "content/haunted/HauntedAudio.h"
#include "content/haunted/HauntedMainParts.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ar/AugmentedContent.h"
#include "game/ar/MarkerType.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/OneShotSoundPlayer.h"
#include "game/enigmas/UiCamera.h"
#include "game/gameplay/catalogue/Conditions.h"

namespace lumora::content::haunted_main {
namespace {

using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

struct MarkerPlace {
    int number;
    const char* place;
};

// The scenario's cards in marker order; marker 8 is the front door, whose content is in this scene.
constexpr std::array<MarkerPlace, 16> kMarkers{{{1, "Nightstand"},
                                                {2, "Paint"},
                                                {3, "Fireplace"},
                                                {4, "Mirror"},
                                                {5, "Clock"},
                                                {6, "Books"},
                                                {7, "Wall"},
                                                {8, "Door"},
                                                {9, "Candlestick"},
                                                {10, "JewelryBox"},
                                                {11, "Phone"},
                                                {12, "Trapdoor"},
                                                {13, "Book"},
                                                {14, "Typewriter"},
                                                {15, "Sink"},
                                                {16, "Hand"}}};

constexpr int kDoorMarker = 8;
constexpr int kMirrorMarker = 4;
constexpr int kTrapdoorMarker = 12;

engine::Ref<Tarvix::Lumora::Condition> HasChild(bool expected) {
    auto& condition = engine::Assets::Create<Tarvix::Lumora::GetAChild>(expected ? "GetAChild(isTrue=true)"
                                                                                 : "GetAChild(isTrue=false)");
    condition.isTrue = expected;
    return &condition;
}

// A flat picture of the thing, `size` metres wide and high, drawn a hair in front of the card.
void Picture3D(engine::Entity& entity, const std::string& picture, engine::Vector2 size,
               engine::Color color) {
    entity.AddComponent<engine::SpriteRenderer>().sprite = &WorldPicture(picture, size, color);
}

// "DoorContent" > "DoorHandle" > "DoorLock": the lock takes the old key and goes; the handle opens
// the door's letter view once it has no lock left, and rattles while it is locked.
void BuildDoorContent(engine::Entity& bridge) {
    engine::Entity& content = engine::Entity::Create("DoorContent", &bridge);
    content.AddComponent<AugmentedContent>();

    engine::Entity& handle = engine::Entity::Create("DoorHandle", &content);
    handle.transform().SetLocalPosition({0, 0.02f, -0.005f});
    Picture3D(handle, "spr_door_handle", {0.08f, 0.03f}, {0.55f, 0.45f, 0.2f, 1});
    Touchable(handle,
              &MakeInteraction("DoorHandle click", {Branch{{HasChild(false)}, OpenView("ExitDoorEnigma")}},
                               {haunted_audio::PlayFX("sfx_door_locked")}),
              nullptr, {0.08f, 0.03f, 0.01f});

    engine::Entity& lock = engine::Entity::Create("DoorLock", &handle);
    // Below the handle and nearer the camera, so that touching the handle never reaches the lock.
    lock.transform().SetLocalPosition({0, -0.045f, -0.005f});
    Picture3D(lock, "spr_door_lock", {0.035f, 0.035f}, {0.3f, 0.3f, 0.32f, 1});
    Tarvix::Lumora::Item& oldKey = GameItem("OldKey");
    Touchable(lock, nullptr,
              &MakeInteraction(
                  "DoorLock drop",
                  {Branch{{Use(oldKey)}, {Lost(oldKey), haunted_audio::PlayFX("sfx_unlock"), Destroy()}}}),
              {0.035f, 0.035f, 0.01f});
}

// A one-shot sound on the first sighting of the marker.
void AddOneShot(engine::Entity& marker, MarkerType type,
                Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip& clip) {
    marker.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& player = marker.AddComponent<OneShotSoundPlayer>();
    player._clip = &clip;
    player._type = type;
    player._songType = Tarvix::Lumora::Audio::AudioManager::SongType::FX;
}

}  // namespace

engine::Camera& BuildUiCamera() {
    engine::Entity& entity = engine::Entity::Create("UiCamera");
    auto& camera = entity.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.farClipPlane = 100;
    entity.AddComponent<Tarvix::Lumora::Tools::UiCamera>();
    return camera;
}

Rig BuildRig() {
    Rig rig;
    rig.ar = BuildARRig();
    for (const MarkerPlace& place : kMarkers) {
        const bool door = place.number == kDoorMarker;
        const Marker marker = BuildMarker(
            *rig.ar.imageTracker,
            {.number = place.number, .place = place.place, .scenario = kScenario, .referenced = !door});
        if (door) {
            BuildDoorContent(marker.bridge->entity());
        } else if (place.number == kMirrorMarker) {
            AddOneShot(*marker.entity, MarkerType::Mirror, haunted_audio::SpokenClip("vo_whisper"));
        } else if (place.number == kTrapdoorMarker) {
            AddOneShot(*marker.entity, MarkerType::TrapDoor, haunted_audio::SoundClip("sfx_creak"));
            auto& selector = marker.entity->AddComponent<TrapdoorContentSelector>();
            rig.trapdoorSelector = &selector;
            engine::Ref<TrapdoorContentSelector> shows(&selector);
            marker.events->OnStartBeingTracked.AddPersistentListener(
                [shows](engine::Object*, const UpdatedTrackingStateEventArgs&) {
                    if (TrapdoorContentSelector* target = shows.Get()) {
                        target->OnMarkerRecognized();
                    }
                });
        }
    }
    return rig;
}

}  // namespace lumora::content::haunted_main

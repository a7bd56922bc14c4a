// The AR side of a main game scene: the tracking manager and the AR camera with one marker entity
// per card of the scenario.

#include <string>
#include <vector>

#include "content/builders/GameSceneParts.h"
#include "content/builders/MarkerEntity.h"
#include "content/builders/StoryAudio.h"
#include "game/ar/MarkerType.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/OneShotSoundPlayer.h"
#include "game/enigmas/UiCamera.h"

namespace lumora::content::game_scene {
namespace {

using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;

// BuildRig compares these two numbers with the number of each place; a marker that carries one
// gets extra components on top of what BuildMarker gives it.
constexpr int kMirrorMarker = 4;
constexpr int kTrapdoorMarker = 12;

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

// An orthographic camera draws things at the same size whatever their distance, which suits a flat
// interface; beyond 100 units nothing is drawn.
engine::Camera& BuildUiCamera() {
    engine::Entity& entity = engine::Entity::Create("UiCamera");
    auto& camera = entity.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.farClipPlane = 100;
    entity.AddComponent<Tarvix::Lumora::Tools::UiCamera>();
    return camera;
}

Rig BuildRig(const std::string& scenario, const std::vector<MarkerPlace>& markers) {
    Rig rig;
    // The AR rig comes first because BuildMarker parents each marker to the entity of its image
    // tracker.
    rig.ar = BuildARRig();
    for (const MarkerPlace& place : markers) {
        // The place scene and label stay empty here, so BuildMarker derives them: scenario
        // "Orlith" with place "Paint" gives the scene "Orlith - Paint" and the label
        // "OrlithPaint".
        const Marker marker = BuildMarker(*rig.ar.imageTracker, {.number = place.number,
                                                                 .place = place.place,
                                                                 .scenario = scenario,
                                                                 .referenced = place.referenced});
        // Marker holds plain pointers, so the stored copy and the local one refer to the same
        // entity, and components added below also belong to the stored marker.
        rig.markers.push_back(marker);
        if (place.number == kMirrorMarker) {
            AddOneShot(*marker.entity, MarkerType::Mirror, story_audio::SpokenClip("vo_whisper"));
        } else if (place.number == kTrapdoorMarker) {
            AddOneShot(*marker.entity, MarkerType::TrapDoor, story_audio::SoundClip("sfx_creak"));
            auto& selector = marker.entity->AddComponent<TrapdoorContentSelector>();
            // Set only when the list holds the trapdoor marker; otherwise the field keeps the
            // value it had in a fresh Rig.
            rig.trapdoorSelector = &selector;
            // The listener captures a Ref and asks it for the selector at each event, so a
            // selector that is gone by then is skipped.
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

}  // namespace lumora::content::game_scene

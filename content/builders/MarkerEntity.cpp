#include "content/builders/MarkerEntity.h"

#include <fmt/format.h>

#include "content/builders/PlaceScene.h"
#include "engine/ar/ImageTrackable.h"
#include "game/ar/ReferencedARBridge.h"
#include "game/ar/TrackerLogEvents.h"
#include "game/ar/TrackingManager.h"

namespace lumora::content {

using Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

std::string TargetName(int number) {
    return fmt::format("Marker{:02d}", number);
}

std::string MainSceneOf(const std::string& scenario) {
    return scenario + " - MainScene";
}

Marker BuildMarker(engine::ar::ImageTracker& tracker, const MarkerSpec& spec) {
    Marker marker;
    engine::Entity& entity =
        engine::Entity::Create(fmt::format("Marker {} - {}", spec.number, spec.place), &tracker.entity());
    marker.entity = &entity;

    auto& trackable = entity.AddComponent<engine::ar::ImageTrackable>();
    trackable.targetNames = {TargetName(spec.number)};
    auto& events = entity.AddComponent<ImageTrackerAREvents>();
    marker.events = &events;
    trackable.OnImageRecognized.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageLost);
    auto& log = entity.AddComponent<ImageTrackableEvents>();
    trackable.OnImageRecognized.AddPersistentListener(&log, &ImageTrackableEvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&log, &ImageTrackableEvents::OnImageLost);

    auto& changer = entity.AddComponent<SceneChanger>();
    changer.mainSceneName = MainSceneOf(spec.scenario);
    changer._sceneName = !spec.referenced          ? changer.mainSceneName
                         : spec.placeScene.empty() ? spec.scenario + " - " + spec.place
                                                   : spec.placeScene;
    marker.sceneChanger = &changer;

    const int number = spec.number;
    events.OnStartBeingTracked.AddPersistentListener(
        [number](engine::Object*, const UpdatedTrackingStateEventArgs&) {
            if (TrackingManager* manager = TrackingManager::Instance()) {
                manager->InvokeOnMarkerRecognized(number);
            }
        });
    events.OnStopBeingTracked.AddPersistentListener(
        [number](engine::Object*, const UpdatedTrackingStateEventArgs&) {
            if (TrackingManager* manager = TrackingManager::Instance()) {
                manager->InvokeOnMarkerLost(number);
            }
        });

    engine::Entity& bridge = engine::Entity::Create("Bridge", &entity);
    if (spec.referenced) {
        auto& referenced = bridge.AddComponent<Tarvix::Lumora::AR::ReferencedARBridge>();
        referenced._augmentedContentLabel =
            &ContentLabel(spec.label.empty() ? spec.scenario + spec.place : spec.label);
        marker.bridge = &referenced;
    } else {
        marker.bridge = &bridge.AddComponent<Tarvix::Lumora::AR::ARBridge>();
    }
    return marker;
}

}  // namespace lumora::content

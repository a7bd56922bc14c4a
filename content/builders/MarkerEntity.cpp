/*
 * Assembles one marker under the image tracker and wires its events. The trackable reports
 * recognition and loss to ImageTrackerAREvents and to a logging component; the start and stop
 * events of the former then pass the marker's number on to the TrackingManager. The returned
 * Marker gives callers the parts they extend further.
 */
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
    // Pads to two digits, so 7 gives "Marker07" and 12 gives "Marker12"; the result must match the
    // name in the image collection exactly.
    return fmt::format("Marker{:02d}", number);
}

std::string MainSceneOf(const std::string& scenario) {
    return scenario + " - MainScene";
}

Marker BuildMarker(engine::ar::ImageTracker& tracker, const MarkerSettings& settings) {
    Marker marker;
    engine::Entity& entity = engine::Entity::Create(
        fmt::format("Marker {} - {}", settings.number, settings.place), &tracker.entity());
    marker.entity = &entity;

    auto& trackable = entity.AddComponent<engine::ar::ImageTrackable>();
    trackable.targetNames = {TargetName(settings.number)};
    auto& events = entity.AddComponent<ImageTrackerAREvents>();
    marker.events = &events;
    trackable.OnImageRecognized.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&events, &ImageTrackerAREvents::OnImageLost);
    auto& log = entity.AddComponent<ImageTrackableEvents>();
    trackable.OnImageRecognized.AddPersistentListener(&log, &ImageTrackableEvents::OnImageRecognized);
    trackable.OnImageLost.AddPersistentListener(&log, &ImageTrackableEvents::OnImageLost);

    auto& changer = entity.AddComponent<SceneChanger>();
    changer.mainSceneName = MainSceneOf(settings.scenario);
    // Three cases: an unreferenced marker stays in the main scene, such as "Orlith - MainScene"; a
    // referenced one uses its explicit placeScene if there is one, and otherwise a name composed
    // like "Orlith - Paint".
    changer._sceneName = !settings.referenced          ? changer.mainSceneName
                         : settings.placeScene.empty() ? settings.scenario + " - " + settings.place
                                                       : settings.placeScene;
    marker.sceneChanger = &changer;

    // The listeners outlive this call while settings is only a reference, so they capture their
    // own copy of the number.
    const int number = settings.number;
    events.OnStartBeingTracked.AddPersistentListener(
        [number](engine::Object*, const UpdatedTrackingStateEventArgs&) {
            // The manager is looked up when the event fires, so a marker can be built before there
            // is one; without a manager the event is not passed on.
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
    if (settings.referenced) {
        auto& referenced = bridge.AddComponent<Tarvix::Lumora::AR::ReferencedARBridge>();
        // The content root in the place scene must be built with this same label, since
        // ContentLabel returns one shared asset per label and the bridge finds its content through
        // it.
        referenced._augmentedContentLabel =
            &ContentLabel(settings.label.empty() ? settings.scenario + settings.place : settings.label);
        marker.bridge = &referenced;
    } else {
        marker.bridge = &bridge.AddComponent<Tarvix::Lumora::AR::ARBridge>();
    }
    return marker;
}

}  // namespace lumora::content

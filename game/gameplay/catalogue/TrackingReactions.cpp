/*
 * These reactions reach the tracking manager, the scenes manager and the tracker data through
 * single instances and ignore the caller. Each instance is tested before use.
 */
#include "game/gameplay/catalogue/TrackingReactions.h"

#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/ImageTrackerData.h"
#include "game/ar/TrackingManager.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/catalogue/CatalogueSupport.h"

void FlashlightToggle::SpecificInit() {}

void FlashlightToggle::SpecificInit(engine::Entity&) {
    Tarvix::Lumora::catalogue::NotImplemented();
}

void FlashlightToggle::ImmediateReaction(engine::Behaviour&) {
    if (TrackingManager* tracking = TrackingManager::Instance()) {
        tracking->ToggleFlashlight();
    }
}

namespace Tarvix::Lumora {

void SceneChange::SpecificInit() {}

void SceneChange::SpecificInit(engine::Entity&) {}

// The two steps are independent: without a scenes manager the loss is still reported.
void SceneChange::ImmediateReaction(engine::Behaviour&) {
    if (ScenesManager* scenes = ScenesManager::Instance()) {
        scenes->SetActiveScene(kBedroomScene);
    }
    const ImageTrackerData* data = ImageTrackerData::instance.Get();
    // With no target recorded there is nothing to report as lost, so the reaction ends after the
    // scene step.
    if (data == nullptr || !data->target) {
        return;
    }
    if (AR::ImageTracking::ImageTrackerAREvents* events = data->trackerEvent.Get()) {
        // A copy: the listeners may record a new target while the loss is reported.
        const engine::ar::ImageTarget target = *data->target;
        events->OnImageLost(target);
    }
}

}  // namespace Tarvix::Lumora

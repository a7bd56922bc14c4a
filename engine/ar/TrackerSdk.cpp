/*
 * Runs the camera from Start to OnDestroy and reports each change through events. Start opens it,
 * Update polls the service for a failure, and OnDestroy closes it only if cameraOpen_ is still
 * set, so a camera that failed is not closed again from here.
 */
#include "engine/ar/TrackerSdk.h"

#include "engine/ar/CameraService.h"
#include "engine/core/StaticReset.h"

namespace engine::ar {
namespace {

ResettableStatic<Ref<TrackerSdk>> instance;

}  // namespace

TrackerSdk* TrackerSdk::Instance() {
    return instance->Get();
}

void TrackerSdk::Awake() {
    // An SDK that wakes while another holds the slot leaves that one in place.
    if (!*instance) {
        instance = Ref<TrackerSdk>(this);
    }
}

void TrackerSdk::Start() {
    initialized_ = true;
    OnSdkInitialized.InvokeGuarded("TrackerSdk.OnSdkInitialized");
    if (const std::optional<Error> error = CameraService::Current().Open()) {
        OnCameraError.InvokeGuarded("TrackerSdk.OnCameraError", *error);
        return;
    }
    cameraOpen_ = true;
    OnCameraOpened.InvokeGuarded("TrackerSdk.OnCameraOpened");
}

void TrackerSdk::Update() {
    if (!cameraOpen_) {
        return;
    }
    if (const std::optional<Error> failure = CameraService::Current().TakeFailure()) {
        // Cleared before the event, so handlers already see the camera as closed.
        cameraOpen_ = false;
        OnCameraError.InvokeGuarded("TrackerSdk.OnCameraError", *failure);
    }
}

void TrackerSdk::OnDestroy() {
    if (cameraOpen_) {
        cameraOpen_ = false;
        CameraService::Current().Close();
    }
}

}  // namespace engine::ar

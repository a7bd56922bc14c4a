/*
 * Keeps one registered manager and offers it through Instance, passes marker numbers on as typed
 * events, leaves tracker switching to TrackerHandler's static calls, and holds the torch setting.
 * Awake looks up the device camera under the SDK once; each later torch change goes through
 * RefreshFlashlight, which sends the stored mode to that camera.
 */
#include "game/ar/TrackingManager.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/ar/TrackerHandler.h"

using engine::ar::CaptureFlashMode;

engine::StaticReset TrackingManager::resetInstance_([] { _instance.Reset(); });

TrackingManager* TrackingManager::Instance() {
    return _instance.Get();
}

void TrackingManager::Awake() {
    // One on its way out (destroyed at the end of this frame) no longer counts.
    if (TrackingManager* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        // Destroys this component, not its entity; returning here also keeps the registered
        // manager in place.
        engine::Destroy(this);
        return;
    }
    _instance = this;
    if (engine::ar::TrackerSdk* sdk = _trackerSdk.Get()) {
        _deviceCamera = sdk->GetComponentInChildren<engine::ar::DeviceCamera>(true);
    }
}

void TrackingManager::InvokeOnMarkerRecognized(int type) {
    OnMarkerRecognized.Invoke(static_cast<MarkerType>(type));
}

void TrackingManager::InvokeOnMarkerLost(int type) {
    OnMarkerLost.Invoke(static_cast<MarkerType>(type));
}

void TrackingManager::EnableTracking() {
    TrackerHandler::Activate();
}

void TrackingManager::DisableTracking() {
    TrackerHandler::Deactivate();
}

void TrackingManager::EnableSDK() {
    engine::Debug::LogWarning("TrackingManager.EnableSDK method disabled.");
    RefreshFlashlight();
}

void TrackingManager::DisableSDK() {
    engine::Debug::LogWarning("TrackingManager.DisableSDK method disabled.");
}

// Flips the stored mode first and then sends it, so Off becomes On even when no camera is there to
// take it. An unknown mode is logged and kept.
void TrackingManager::ToggleFlashlight() {
    switch (_captureFlashMode) {
        case CaptureFlashMode::On:
            _captureFlashMode = CaptureFlashMode::Off;
            break;
        case CaptureFlashMode::Off:
            _captureFlashMode = CaptureFlashMode::On;
            break;
        default:
            engine::Debug::LogError("Unknown flash mode value.");
            break;
    }
    RefreshFlashlight();
}

void TrackingManager::RefreshFlashlight() {
    engine::ar::DeviceCamera* camera = _deviceCamera.Get();
    if (camera == nullptr) {
        engine::Debug::LogWarning(
            "[TrackingManager] No device camera under the tracker SDK: the torch stays as it is.", this);
        return;
    }
    camera->SetCaptureFlashMode(_captureFlashMode);
}

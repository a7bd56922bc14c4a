#pragma once
// The game's front of the AR SDK inside a game scene: marker recognition and loss as events keyed
// by marker, recognition switched on and off for every tracker at once, and the camera torch.

#include "engine/ar/DeviceCamera.h"
#include "engine/ar/TrackerSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "game/ar/MarkerType.h"

class TrackingManager : public engine::Behaviour {
  public:
    // The registered manager of the current game scene; empty when none lives.
    static TrackingManager* Instance();

    engine::Ref<engine::ar::TrackerSdk> _trackerSdk;
    engine::ar::CaptureFlashMode _captureFlashMode = engine::ar::CaptureFlashMode::Off;

    engine::Event<MarkerType> OnMarkerRecognized;
    engine::Event<MarkerType> OnMarkerLost;

    // Bound in the scenes to each marker's tracking events, with the marker's number.
    void InvokeOnMarkerRecognized(int type);
    void InvokeOnMarkerLost(int type);

    void EnableTracking();
    void DisableTracking();
    void EnableSDK();
    void DisableSDK();
    void ToggleFlashlight();

    engine::ar::DeviceCamera* DeviceCamera() const { return _deviceCamera.Get(); }

  protected:
    void Awake() override;

  private:
    void RefreshFlashlight();

    static inline engine::Ref<TrackingManager> _instance;
    static engine::StaticReset resetInstance_;
    engine::Ref<engine::ar::DeviceCamera> _deviceCamera;
};

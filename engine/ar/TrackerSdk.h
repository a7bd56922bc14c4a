#pragma once
// The root of the AR camera rig. Its entity's transform is the AR camera: marker poses are relative to
// it, augmentation roots are placed from it, and the front end draws the camera picture from it.
//
// The SDK initialises in its Start, so that everything built with it has woken and subscribed first:
// OnSdkInitialized, then it opens the camera through the installed CameraService and raises
// OnCameraOpened, or OnCameraError with the service's error. The camera stays open until the SDK is
// destroyed; disabling the component does not close it. A camera that fails while open (the service
// hands the failure over) raises OnCameraError too, once, and counts as closed from then on.

#include "engine/ar/Error.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ar {

// The SDK's product name, as status log lines show it.
inline constexpr const char* kProductName = "Lumora AR";

class TrackerSdk : public Behaviour {
  public:
    EventList<> OnSdkInitialized;
    EventList<> OnCameraOpened;
    EventList<const Error&> OnCameraError;

    // The first SDK that woke and still exists, else nullptr.
    static TrackerSdk* Instance();

    bool isInitialized() const { return initialized_; }
    bool isCameraOpen() const { return cameraOpen_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool initialized_ = false;
    bool cameraOpen_ = false;
};

}  // namespace engine::ar

#pragma once
// Log writers bound in the scenes to the AR SDK's status callbacks: the SDK and its camera, the
// image tracker's targets, and the trackables' recognitions.

#include "engine/ar/Error.h"
#include "engine/ar/ImageTarget.h"
#include "engine/core/Component.h"

class TrackerSdkEvents : public engine::Behaviour {
  public:
    void OnSdkInitialized();
    void OnCameraOpened();
    void OnCameraError(const engine::ar::Error& error);
};

class ImageTrackerEvents : public engine::Behaviour {
  public:
    void OnTargetsLoaded();
    void OnErrorLoadingTargets(const engine::ar::Error& error);
    void OnInitializationError(const engine::ar::Error& error);
};

class ImageTrackableEvents : public engine::Behaviour {
  public:
    void OnImageRecognized(const engine::ar::ImageTarget& target);
    void OnImageLost(const engine::ar::ImageTarget& target);
};

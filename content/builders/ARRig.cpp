/*
 * Assembles the tracking manager, the AR camera and the image tracker below it, and wires their
 * events to logging components. The entities own the components, while the returned ARRig carries
 * plain pointers to four of the pieces for the scene builder to continue with. Creation order
 * follows the wiring: a log component must exist before its methods are added as listeners, and
 * the SDK before the tracking manager is given it.
 */
#include "content/builders/ARRig.h"

#include "engine/ar/CameraBackground.h"
#include "engine/ar/DeviceCamera.h"
#include "engine/camera/Camera.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/ar/SplitPackagedFiles.h"
#include "game/ar/TrackerHandler.h"
#include "game/ar/TrackerLogEvents.h"

namespace lumora::content {

ARRig BuildARRig(const std::string& targetCollection) {
    ARRig rig;
    rig.trackingManager = &engine::Entity::Create("TrackingManager").AddComponent<TrackingManager>();
    rig.trackingManager->_captureFlashMode = engine::ar::CaptureFlashMode::Off;

    engine::Entity& arCamera = engine::Entity::Create("AR Camera");
    arCamera.tag = "MainCamera";
    rig.arCamera = &arCamera;
    rig.sdk = &arCamera.AddComponent<engine::ar::TrackerSdk>();
    // Cards lie a few tens of centimetres away: the camera sees (and touches) from 5 cm on.
    arCamera.AddComponent<engine::Camera>().nearClipPlane = 0.05f;
    arCamera.AddComponent<engine::PhysicsRaycaster>();
    arCamera.AddComponent<engine::SphereCollider>().radius = 0.05f;
    arCamera.AddComponent<engine::ar::DeviceCamera>();
    auto& sdkLog = arCamera.AddComponent<TrackerSdkEvents>();
    // Binds an object and a member function, so the log component has to stay alive as long as the
    // SDK can raise the event; here both sit on the same entity.
    rig.sdk->OnSdkInitialized.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnSdkInitialized);
    rig.sdk->OnCameraOpened.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraOpened);
    rig.sdk->OnCameraError.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraError);
    rig.trackingManager->_trackerSdk = rig.sdk;

    engine::Entity::Create("Camera Frame Renderer", &arCamera).AddComponent<engine::ar::CameraBackground>();

    engine::Entity& trackerEntity = engine::Entity::Create("Image Tracker", &arCamera);
    rig.imageTracker = &trackerEntity.AddComponent<engine::ar::ImageTracker>();
    rig.imageTracker->targetCollectionResource.targetPath = targetCollection;
    trackerEntity.AddComponent<SplitPackagedFiles>();
    // This flag is what makes tracking start switched off.
    trackerEntity.AddComponent<TrackerHandler>()._disableTrackerAtInit = true;
    auto& trackerLog = trackerEntity.AddComponent<ImageTrackerEvents>();
    rig.imageTracker->OnTargetsLoaded.AddPersistentListener(&trackerLog,
                                                            &ImageTrackerEvents::OnTargetsLoaded);
    rig.imageTracker->OnErrorLoadingTargets.AddPersistentListener(&trackerLog,
                                                                  &ImageTrackerEvents::OnErrorLoadingTargets);
    rig.imageTracker->OnInitializationError.AddPersistentListener(&trackerLog,
                                                                  &ImageTrackerEvents::OnInitializationError);
    // Returned by value with every pointer set; the copies the caller makes refer to the same
    // components.
    return rig;
}

}  // namespace lumora::content

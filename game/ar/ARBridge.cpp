#include "game/ar/ARBridge.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora::AR {

void ARBridge::Awake() {
    _arEvents = GetComponentInParent<AREvents>(true);
    if (!_arEvents) {
        engine::Debug::LogError(
            "[ARBridge] No AREvents on " + entity().name + " or above it: its content is never shown.",
            &entity());
    }
}

void ARBridge::OnEnable() {
    FetchAugmentedContent();
    if (AREvents* events = _arEvents.Get()) {
        events->OnStartBeingTracked.AddListener(this, &ARBridge::OnStartBeingTracked);
        events->OnStopBeingTracked.AddListener(this, &ARBridge::OnStopBeingTracked);
    }
}

void ARBridge::OnDisable() {
    if (AREvents* events = _arEvents.Get()) {
        events->OnStartBeingTracked.RemoveListener(this, &ARBridge::OnStartBeingTracked);
        events->OnStopBeingTracked.RemoveListener(this, &ARBridge::OnStopBeingTracked);
    }
}

void ARBridge::FetchAugmentedContent() {
    AugmentedContent* known = _augmentedContentRoot.Get();
    if (known != nullptr && known->transform().parent() != _augmentationRootInitialParent.Get()) {
        // Still attached to a target from before this bridge was disabled: it keeps its home.
        known->entity().SetActive(false);
        return;
    }
    _augmentedContentRoot = GetComponentInChildren<AugmentedContent>(true);
    AugmentedContent* root = _augmentedContentRoot.Get();
    if (root == nullptr) {
        engine::Debug::LogError(
            "AugmentationRoot component not found! Please add an AugmentationRoot component as a direct "
            "child of this gameobject.",
            &entity());
        return;
    }
    _augmentationRootInitialParent = root->transform().parent();
    root->entity().SetActive(false);
    // A target already tracked when its content is found (the bridge enabled while its marker is in
    // view) gets the content now, rather than the next time it is found.
    if (const AREvents* events = _arEvents.Get(); events != nullptr && events->IsTracked()) {
        ChangeAugmentedContentParent(events->TrackedState().AdditionalData().AugmentationRoot(), true);
    }
}

void ARBridge::OnStartBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs& e) {
    if (_augmentedContentRoot) {
        ChangeAugmentedContentParent(e.AdditionalData().AugmentationRoot(), true);
    }
    FoundTrackedTarget.Invoke();
}

void ARBridge::ChangeAugmentedContentParent(engine::Entity* newParent, bool andSetActive) {
    AugmentedContent* root = _augmentedContentRoot.Get();
    if (root == nullptr) {
        return;
    }
    if (!_contentUpdatedAutomatically && newParent != nullptr) {
        // The authored offset on the target is the content's local placement.
        root->transform().SetParent(&newParent->transform(), false);
    }
    root->entity().SetActive(andSetActive);
}

void ARBridge::OnStopBeingTracked(engine::Object*, const UpdatedTrackingStateEventArgs&) {
    if (_augmentedContentRoot) {
        ResetAugmentedContentParent(false);
    }
    LostTrackedTarget.Invoke();
}

void ARBridge::ResetAugmentedContentParent(bool) {
    AugmentedContent* root = _augmentedContentRoot.Get();
    if (root == nullptr) {
        return;
    }
    // The content is hidden before it moves, whatever the caller asks.
    root->entity().SetActive(false);
    if (_contentUpdatedAutomatically) {
        return;
    }
    engine::Transform* home = _augmentationRootInitialParent.Get();
    if (root->transform().parent() != home) {
        root->transform().SetParent(home, false);
    }
}

}  // namespace Tarvix::Lumora::AR

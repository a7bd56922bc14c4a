#pragma once
// Drives one piece of augmented content below a marker: hidden at start, attached to the target's
// augmentation root and shown while the target is tracked, put back and hidden when it is lost.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/ar/AREvents.h"
#include "game/ar/AugmentedContent.h"

namespace Tarvix::Lumora::AR {

class ARBridge : public engine::Behaviour {
  public:
    engine::Event<> FoundTrackedTarget;
    engine::Event<> LostTrackedTarget;

    // When true the content is never re-parented, only shown and hidden.
    bool _contentUpdatedAutomatically = false;

    AREvents* GetAREvents() const { return _arEvents.Get(); }
    AugmentedContent* AugmentedContentRoot() const { return _augmentedContentRoot.Get(); }
    engine::Transform* AugmentationRootInitialParent() const { return _augmentationRootInitialParent.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void FetchAugmentedContent();

    void OnStartBeingTracked(engine::Object* sender, const UpdatedTrackingStateEventArgs& e);
    void OnStopBeingTracked(engine::Object* sender, const UpdatedTrackingStateEventArgs& e);
    void ChangeAugmentedContentParent(engine::Entity* newParent, bool andSetActive);
    void ResetAugmentedContentParent(bool deactivateFirst);

    engine::Ref<AREvents> _arEvents;
    engine::Ref<AugmentedContent> _augmentedContentRoot;
    // Empty when the content root was a root of its scene.
    engine::Ref<engine::Transform> _augmentationRootInitialParent;
};

}  // namespace Tarvix::Lumora::AR

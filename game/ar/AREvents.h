#pragma once
// The tracking events of a marker entity: its target starts or stops being tracked. SDK adapters
// raise them, handing over the entity that the SDK keeps aligned with the target.

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"

namespace Tarvix::Lumora::AR {

class AdditionalData {
  public:
    AdditionalData() = default;
    explicit AdditionalData(engine::Entity* augmentationRoot) : _augmentationRoot(augmentationRoot) {}

    // Empty when the adapter has no root, or once the root is destroyed.
    engine::Entity* AugmentationRoot() const { return _augmentationRoot.Get(); }

  private:
    engine::Ref<engine::Entity> _augmentationRoot;
};

// The argument of the tracking events. The member is named like its type, hence the qualified
// spelling of the type inside the class.
class UpdatedTrackingStateEventArgs {
  public:
    UpdatedTrackingStateEventArgs() = default;
    explicit UpdatedTrackingStateEventArgs(::Tarvix::Lumora::AR::AdditionalData additionalData)
        : _additionalData(std::move(additionalData)) {}

    const ::Tarvix::Lumora::AR::AdditionalData& AdditionalData() const { return _additionalData; }

  private:
    ::Tarvix::Lumora::AR::AdditionalData _additionalData;
};

class AREvents : public engine::Behaviour {
  public:
    using TrackingListener = engine::EventList<engine::Object*, const UpdatedTrackingStateEventArgs&>;

    TrackingListener OnStartBeingTracked;
    TrackingListener OnStopBeingTracked;

    // Whether the target is tracked now: from its start event until its stop event.
    bool IsTracked() const { return _tracked; }
    // What the last start event carried.
    const UpdatedTrackingStateEventArgs& TrackedState() const { return _trackedState; }

  protected:
    // Every listener runs even when an earlier one fails.
    void RaiseStartBeingTracked(const UpdatedTrackingStateEventArgs& args);
    void RaiseStopBeingTracked(const UpdatedTrackingStateEventArgs& args);

  private:
    bool _tracked = false;
    UpdatedTrackingStateEventArgs _trackedState;
};

}  // namespace Tarvix::Lumora::AR

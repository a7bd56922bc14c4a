#pragma once
// The run-long memory of the last recognised target, so that game code can later report that
// target as lost through its AR events.

#include <optional>

#include "engine/ar/ImageTarget.h"
#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "game/ar/ImageTrackerAREvents.h"

class ImageTrackerData : public engine::Behaviour {
  public:
    static inline engine::Ref<ImageTrackerData> instance;

    // A copy of the target last handed in: the SDK's own record goes with its trackable, this one
    // stays readable (its augmentation root reads as empty once that entity is gone).
    std::optional<engine::ar::ImageTarget> target;
    // The AR events of the game scene being played: a later copy, come with the next game scene,
    // hands its own over before it removes itself.
    engine::Ref<Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents> trackerEvent;

    // Bound to the trackables' recognition callbacks: remembers the target.
    void GetComponent(const engine::ar::ImageTarget& imageTarget);
    using engine::Component::GetComponent;

  protected:
    void Awake() override;

  private:
    static engine::StaticReset resetInstance_;
};

#pragma once
// Registers an entity that holds an image tracker, so that recognition can be switched on and off
// for all trackers at once, and republishes the finding and losing of any of its markers.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ar/AREvents.h"

class TrackerHandler : public engine::Behaviour {
  public:
    // Every live handler, in creation order.
    static inline std::vector<engine::Ref<TrackerHandler>> list;
    static inline engine::Event<> TrackingFound;
    static inline engine::Event<> TrackingLost;

    bool _disableTrackerAtInit = true;

    // Enable or disable the image tracker of every registered handler's entity, in list order.
    static void Activate();
    static void Deactivate();

    const std::vector<engine::Ref<Tarvix::Lumora::AR::AREvents>>& Trackables() const { return _trackables; }

    void AREvents_OnStartBeingTracked(engine::Object* obj,
                                      const Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs& e);
    void AREvents_OnStopBeingTracked(engine::Object* obj,
                                     const Tarvix::Lumora::AR::UpdatedTrackingStateEventArgs& e);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static void SetTrackersEnabled(bool enabled);

    std::vector<engine::Ref<Tarvix::Lumora::AR::AREvents>> _trackables;
};

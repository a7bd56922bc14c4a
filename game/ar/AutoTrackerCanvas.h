#pragma once
// Keeps marker recognition off for as long as its canvas is shown, through the tracker canvas of
// the same entity.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ar/TrackerCanvas.h"

class AutoTrackerCanvas : public engine::Behaviour {
  public:
    TrackerCanvas* GetTrackerCanvas() const { return _trackerCanvas.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<TrackerCanvas> _trackerCanvas;
};

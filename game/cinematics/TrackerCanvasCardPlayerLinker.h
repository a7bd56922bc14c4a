#pragma once
// Ties a card player to a tracker canvas, so that marker recognition stays off while a cinematic
// plays and comes back when its cards have been played.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ar/TrackerCanvas.h"
#include "game/cinematics/CardPlayer.h"

class TrackerCanvasCardPlayerLinker : public engine::Behaviour {
  public:
    // Switch recognition off when enabled.
    bool _autoDisable = false;
    // Switch it back on when the cards end, and when disabled.
    bool _autoEnable = true;
    // Those of this entity when not set.
    engine::Ref<CardPlayer> _cardPlayer;
    engine::Ref<TrackerCanvas> _trackerCanvas;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void DisableTracking();
    void EnableBackTracking();
};

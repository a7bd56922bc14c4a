#pragma once
// Flies a found item's picture in a straight line from the item-collected screen into its slot.

#include "engine/core/Routine.h"
#include "game/ui/SpriteAnimation.h"

class ItemFoundBasicAnimation : public SpriteAnimation {
  public:
    // Seconds.
    float animationDuration = 1;

    SpriteAnimation& Clone() const override;

  protected:
    engine::Routine AnimationCoroutine() override;
};

#pragma once
// A piece of the haunted chamber's furniture that shakes now and then along one local axis, the
// pauses drawn at random so that the pieces do not shake in step.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class MovableChamberObject : public engine::Behaviour {
  public:
    // Offset, in units of the amplitude, over the shake's progress 0..1.
    engine::AnimationCurve _shakeCurve;
    // Along the local X axis; false: along the local Z axis.
    bool _isXAxis = true;
    float _amplitude = 1;
    // Seconds: the longest pause between shakes, and one shake.
    float _timeBetweenShakes = 10;
    float _timeShaking = 1;
    float _elapsedTime = 0;
    bool _isShaking = false;

    // One shake, ending at the local origin.
    [[nodiscard]] engine::Routine ShakeCoroutine();

  protected:
    void Start() override;
    void Update() override;
};

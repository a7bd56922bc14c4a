#pragma once
// Dissolves the monster: drives the "_DissolveValue" parameter of its renderers' materials along a
// curve, then hides it and tells its listeners; the game ends successfully some seconds after the
// dissolve began.

#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Renderer.h"

class Dissolver : public engine::Behaviour {
  public:
    static constexpr const char* kDissolveValue = "_DissolveValue";

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    // Seconds: the dissolve, and from its start to the end of the game.
    float _timeToDissolve = 5;
    float _timeToExit = 22;
    // The dissolve value over the progress 0..1.
    engine::AnimationCurve _dissolveCurve;
    // Hidden when the dissolve is over.
    engine::Ref<engine::Entity> _monsterToggler;
    float _actualDissolveValue = 0;

    // Raised once, when the dissolve is over.
    engine::Event<> OnDissolveFinished;

    // Starts the dissolve and asks the game manager for the successful end `_timeToExit` seconds
    // later, whatever happens to the dissolver.
    void ExecuteDissolve();
    [[nodiscard]] engine::Routine ExecuteDissolveCoroutine();
};

#pragma once
// A reusable animation that moves an entity between two transforms. The configured asset is a
// template: each use flies a copy of it, run as a routine of a calling component; the copy
// announces its end once and then removes itself.

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

class SpriteAnimation : public engine::Asset {
  public:
    struct Info {
        engine::Ref<engine::Transform> startPosition;
        engine::Ref<engine::Transform> endPosition;
        engine::Ref<engine::Entity> entity;
    };

    // Raised once when the animation ends by itself or is stopped.
    engine::Event<> AnimationEnding;

    SpriteAnimation& Init(Info info, engine::Behaviour* caller);
    void StartAnimation();
    // Leaves the moved entity where it is, announces the end and removes this copy.
    void StopAnimation();
    bool HasEnded() const { return _ended; }

    // An independent copy of this animation, of its own kind, to be started once.
    virtual SpriteAnimation& Clone() const = 0;

  protected:
    // The animation's own steps.
    [[nodiscard]] virtual engine::Routine AnimationCoroutine() = 0;

    Info _info;

  private:
    [[nodiscard]] engine::Routine BaseCoroutine();
    void End();

    engine::RoutineHandle _coroutine;
    engine::Ref<engine::Behaviour> _caller;
    bool _ended = false;
};

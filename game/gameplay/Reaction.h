#pragma once
// The base of every reaction asset: what an interaction does once its conditions hold. A reaction
// asset is shared, so what it keeps from its initialisation is shared by every interaction using it
// and the last initialisation wins. A delayed reaction runs its effect after a wait, on a routine of
// the calling component.

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"

namespace Tarvix::Lumora {

class Reaction : public engine::Asset {
  public:
    virtual void Init(engine::Entity& data);
    virtual void Init();
    virtual void React(engine::Behaviour& caller);
    virtual void SpecificInit() = 0;
    virtual void SpecificInit(engine::Entity& data) = 0;
    virtual void ImmediateReaction(engine::Behaviour& caller) = 0;
};

class DelayedReaction : public Reaction {
  public:
    // Seconds; a negative delay waits as long as its absolute value.
    float _delay = 0;

    // Starts the wait on `caller` and returns at once; the effect is skipped when the caller is
    // disabled, deactivated or destroyed before the wait ends.
    void React(engine::Behaviour& caller) override;

  private:
    static engine::Routine DelayReaction(engine::Ref<DelayedReaction> reaction,
                                         engine::Ref<engine::Behaviour> caller, double delay);
};

}  // namespace Tarvix::Lumora

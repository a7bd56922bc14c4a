#include "game/gameplay/Reaction.h"

#include <cmath>

#include "engine/core/Time.h"

namespace Tarvix::Lumora {

void Reaction::Init(engine::Entity& data) {
    SpecificInit(data);
}

void Reaction::Init() {
    SpecificInit();
}

void Reaction::React(engine::Behaviour& caller) {
    ImmediateReaction(caller);
}

void DelayedReaction::React(engine::Behaviour& caller) {
    caller.StartRoutine(DelayReaction(this, &caller, std::fabs(static_cast<double>(_delay))));
}

engine::Routine DelayedReaction::DelayReaction(engine::Ref<DelayedReaction> reaction,
                                               engine::Ref<engine::Behaviour> caller, double delay) {
    // The routine outlives a mere disable of its behaviour, so the caller is watched every frame:
    // a caller that is switched off while waiting loses its reaction.
    const double due = engine::Time::time() + delay;
    bool callerStayedOn = true;
    // Never at once: even without a delay the effect comes after the reactions that follow it.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([&] {
        const engine::Behaviour* watched = caller.Get();
        if (watched == nullptr || !watched->IsActiveAndEnabled()) {
            callerStayedOn = false;
            return true;
        }
        return engine::Time::time() >= due;
    });
    DelayedReaction* target = reaction.Get();
    engine::Behaviour* owner = caller.Get();
    if (callerStayedOn && target != nullptr && owner != nullptr) {
        target->ImmediateReaction(*owner);
    }
}

}  // namespace Tarvix::Lumora

/*
 * Connects components to their entity and behaviours to the runtime. Enabling goes through
 * Runtime::Sync, while disabling calls OnDisable directly from SetEnabled. Routines are listed in
 * the behaviour itself, but delayed calls live in one list shared by the runtime, so cancelling
 * and querying them filter by target and, where given, by name.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"

namespace engine {

// A component has no entity until Attach, and falls back on its own name until then.
const std::string& Component::DisplayName() const {
    return entity_ != nullptr ? entity_->name : name;
}
Transform& Component::transform() const {
    return entity_->transform();
}
bool Component::CompareTag(std::string_view tag) const {
    return entity_->CompareTag(tag);
}

Behaviour::~Behaviour() {
    StopAllRoutines();
    if (!destroyed_) {
        Runtime::Instance().ForgetBehaviour(*this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (destroyed_) {
        return;
    }
    Runtime& runtime = Runtime::Instance();
    if (enabled) {
        // During a construction a behaviour that has not yet awoken only records the flag, because
        // its Awake and OnEnable wait for the construction to end. One that is already awake is
        // synced at once.
        if (!runtime.InConstruction() || awoken_) {
            runtime.Sync(*this);
        }
    } else if (onEnabled_) {
        // Disabling alone leaves the routines running.
        onEnabled_ = false;
        // onEnabled_ is already false when the hook runs, so a nested SetEnabled cannot trigger
        // OnDisable twice for the same enabling.
        detail::GuardedCall("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && entity().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.IsValid()) {
        return {};
    }
    // Only destruction or an inactive entity refuses a routine; a disabled behaviour may still
    // start one.
    if (destroyed_ || !entity().activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the entity '" + entity().name +
                        "' is inactive.");
        return {};
    }
    // Routines that ended on their own may linger in the list, so it is swept before it grows.
    std::erase_if(routines_, [](const auto& r) { return r->ended; });
    auto state = RoutineState::Launch(std::move(routine), this);
    // Listed before its first step, so a StopAllRoutines called from within that step reaches this
    // routine too.
    routines_.push_back(state);
    state->Resume();
    return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    const auto& state = handle.State();
    // An empty handle, or one for another behaviour's routine, is ignored.
    if (state && state->owner == this) {
        state->Stop();
    }
}

void Behaviour::StopAllRoutines() {
    // All are asked to stop before any ends, so that ending one does not resume another of them that
    // awaits it.
    auto routines = routines_;
    // The loops run over a copy, because code resumed by an ending routine may start others and so
    // change routines_. The copied shared pointers also keep the states alive meanwhile.
    for (auto& routine : routines) {
        routine->stopRequested = true;
    }
    for (auto& routine : routines) {
        routine->Stop();
    }
    std::erase_if(routines_, [](const auto& r) { return r->ended; });
}

void Behaviour::Invoke(std::string_view method, double delay, std::function<void()> call) {
    // A repeat rate of 0 makes this a single call.
    Runtime::Instance().AddDelayedCall(*this, method, delay, 0, std::move(call));
}

void Behaviour::Invoke(std::string_view method, double delay) {
    InvokeRepeating(method, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view method, double delay, double repeatRate) {
    Runtime::Instance().AddDelayedCall(*this, method, delay, repeatRate, nullptr);
}

void Behaviour::CancelInvoke() {
    std::erase_if(Runtime::Instance().delayedCalls_,
                  [this](const auto& call) { return call.target == this; });
}

void Behaviour::CancelInvoke(std::string_view method) {
    std::erase_if(Runtime::Instance().delayedCalls_,
                  [this, method](const auto& call) { return call.target == this && call.method == method; });
}

bool Behaviour::IsInvoking(std::string_view method) const {
    const auto& calls = Runtime::Instance().delayedCalls_;
    return std::any_of(calls.begin(), calls.end(), [this, method](const auto& call) {
        return call.target.Get() == this && call.method == method;
    });
}

bool Behaviour::ReceiveMessage(std::string_view, const MessageArg&) {
    return false;
}

}  // namespace engine

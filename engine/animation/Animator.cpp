/*
 * Runs a controller's state machine on one entity. Bind compiles the controller into a layout that
 * refers to states and parameters by index, and values_ holds the live parameter values under the
 * same indices. Setters and Play only leave values or a request behind; AnimateStep reads them,
 * advances the clips, picks transitions and applies the curves. Hooks and clip events run in the
 * middle of a step and may rebind, disable or destroy the animator, so a step keeps its own
 * reference to the layout and stops as soon as its guard reports an interruption.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Computes the table for the reflected CRC-32 at compile time: each entry is what eight single-bit
// steps make of that byte, so that StringToHash can take a whole byte per lookup.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

using Type = AnimatorControllerParameterType;

}  // namespace

// The standard CRC-32 of the text's bytes, so a name gives the same id in every run and callers
// can compute it once and keep it. The bits are kept as they are in an int, so ids can be
// negative: "123456789" gives 0xCBF43926, which is -873187034.
int Animator::StringToHash(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : text) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// BindStates hashes both forms of the name, so for a layer named Base both "Run" and "Base.Run"
// match.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return Animator::StringToHash(tag) == tagHash;
}

Animator::~Animator() = default;

// ---- Binding -------------------------------------------------------------------------------

namespace {

// Names are compared exactly and the first of several equal ones wins. The result is -1 when there
// is none.
int StateIndex(const AnimatorControllerLayer& layer, const std::string& stateName) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Returns the layout to run, or nullptr without a controller or without states. The instance id is
// compared as well as the address, because a new controller may be allocated where a destroyed one
// stood. States and parameters edited on a controller that is already bound are not picked up
// until Rebind.
Animator::Layout* Animator::Bind() const {
    const AnimatorController* controller = runtimeAnimatorController.Get();
    if (layout_ && controller == layout_->controller && controller != nullptr &&
        controller->InstanceId() == layout_->controllerId) {
        return layout_->states.empty() ? nullptr : layout_.get();
    }
    // Losing the controller drops the parameter values and the run state once; later calls find no
    // layout and change nothing.
    if (controller == nullptr) {
        if (layout_) {
            layout_.reset();
            values_.clear();
            ResetRunState();
        }
        return nullptr;
    }
    // The values are rebuilt together with the layout because both share their indices.
    // ResetRunState comes last, as it reads the default state from the new layout.
    layout_ = MakeLayout(*controller);
    values_.clear();
    for (const Parameter& p : layout_->parameters) {
        values_.push_back(p.initial);
    }
    ResetRunState();
    return layout_->states.empty() ? nullptr : layout_.get();
}

std::shared_ptr<Animator::Layout> Animator::MakeLayout(const AnimatorController& controller) const {
    auto layout = std::make_shared<Layout>();
    layout->controller = &controller;
    layout->controllerId = controller.InstanceId();
    // Parameters go first: compiling the transitions in BindStates looks up their conditions in
    // layout.parameters.
    BindParameters(*layout, controller);
    BindStates(*layout, controller);
    BindDefaultState(*layout, controller);
    return layout;
}

void Animator::BindParameters(Layout& layout, const AnimatorController& controller) {
    for (const AnimatorControllerParameter& p : controller.parameters) {
        Parameter& made = layout.parameters.emplace_back();
        made.name = p.name;
        made.hash = StringToHash(p.name);
        made.type = p.type;
        made.initial.f = p.defaultFloat;
        made.initial.i = p.defaultInt;
        // A trigger starts cleared, whatever its default says.
        made.initial.b = p.type == Type::Bool && p.defaultBool;
    }
}

Animator::Transition Animator::CompileTransition(const Layout& layout, const AnimatorController& controller,
                                                 const AnimatorStateTransition& t,
                                                 const std::string& from) const {
    Transition made;
    // The index is looked up in the controller's list because layout.states is still being filled
    // here and a transition may lead to a later state. BindStates adds one entry per state in the
    // same order, so the index fits both lists.
    made.destination = StateIndex(controller.baseLayer, t.destinationState);
    if (made.destination < 0) {
        Debug::LogWarning("Transition from '" + from + "' leads to the unknown state '" + t.destinationState +
                              "' in " + controller.ToString() + ".",
                          this);
    }
    for (const AnimatorCondition& c : t.conditions) {
        Condition cond;
        cond.mode = c.mode;
        cond.threshold = c.threshold;
        for (std::size_t i = 0; i < layout.parameters.size(); ++i) {
            if (layout.parameters[i].name == c.parameter) {
                cond.parameter = static_cast<int>(i);
                break;
            }
        }
        if (cond.parameter < 0) {
            Debug::LogWarning("Transition from '" + from + "' uses the unknown parameter '" + c.parameter +
                                  "' in " + controller.ToString() + ".",
                              this);
        }
        // A condition on an unknown parameter is kept, not dropped: without it the transition
        // would hold more easily than its controller says. Holds refuses the whole transition when
        // it meets the negative index.
        made.conditions.push_back(cond);
    }
    made.hasExitTime = t.hasExitTime;
    made.exitTime = t.exitTime;
    made.duration = t.duration;
    made.canTransitionToSelf = t.canTransitionToSelf;
    return made;
}

void Animator::BindStates(Layout& layout, const AnimatorController& controller) const {
    const AnimatorControllerLayer& layer = controller.baseLayer;
    for (const AnimatorState& s : layer.states) {
        State& made = layout.states.emplace_back();
        made.name = s.name;
        made.fullPathHash = StringToHash(layer.name + "." + s.name);
        made.shortNameHash = StringToHash(s.name);
        made.tagHash = StringToHash(s.tag);
        made.clip = s.clip;
        made.speed = s.speed;
        for (const AnimatorStateTransition& t : s.transitions) {
            Transition compiled = CompileTransition(layout, controller, t, s.name);
            if (compiled.destination >= 0) {
                made.transitions.push_back(std::move(compiled));
            }
        }
        // The factories run for each layout, so animators sharing a controller have separate
        // behaviours, and a Rebind replaces them along with whatever they remember. An empty
        // factory, or one that returns nothing, adds none.
        for (const StateMachineBehaviourFactory& factory : s.behaviours) {
            std::unique_ptr<StateMachineBehaviour> behaviour;
            detail::GuardedCall("a state behaviour factory", this,
                                [&] { behaviour = factory ? factory() : nullptr; });
            if (behaviour) {
                made.behaviours.push_back(std::move(behaviour));
            }
        }
    }
    for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
        Transition compiled = CompileTransition(layout, controller, t, "Any State");
        if (compiled.destination >= 0) {
            layout.anyState.push_back(std::move(compiled));
        }
    }
}

void Animator::BindDefaultState(Layout& layout, const AnimatorController& controller) const {
    const AnimatorControllerLayer& layer = controller.baseLayer;
    if (layer.defaultState.empty()) {
        return;
    }
    layout.defaultState = StateIndex(layer, layer.defaultState);
    if (layout.defaultState < 0) {
        Debug::LogWarning("The default state '" + layer.defaultState + "' does not exist in " +
                              controller.ToString() + "; the first state is used.",
                          this);
        // With no states at all index 0 does not exist either, but Bind then returns nullptr and
        // no step uses it.
        layout.defaultState = 0;
    }
}

// Goes back to before the first update, so the next step enters the default state and calls its
// OnStateEnter; the state being dropped gets no OnStateExit. Raising epoch_ makes a step that is
// under way stop after the callback that caused the reset. It is const because queries can bind
// too.
void Animator::ResetRunState() const {
    current_ = Playing{layout_ ? layout_->defaultState : -1, 0, true};
    next_ = Playing{};
    entered_ = false;
    inTransition_ = false;
    transitionElapsed_ = 0;
    transitionDuration_ = 0;
    pendingPlay_.reset();
    ++epoch_;
}

void Animator::Rebind() {
    // Without a layout Bind cannot take its shortcut, so it compiles the controller afresh and
    // parameters return to their defaults.
    layout_.reset();
    Bind();
}

// ---- Parameters ----------------------------------------------------------------------------

int Animator::FindParameter(int hash) const {
    // Bind also returns nullptr for a controller without states, yet its parameters can still be
    // set and read; only a missing layout leaves nothing to search.
    if (Bind() == nullptr && !layout_) {
        return -1;
    }
    for (std::size_t i = 0; i < layout_->parameters.size(); ++i) {
        if (layout_->parameters[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string Animator::HashName(int id) {
    return "Hash " + std::to_string(id);
}

// The common path of all setters and getters: it binds if needed and turns the hash into an index
// into values_. An unknown parameter or one of a type not listed gives a warning and -1, on which
// setters change nothing and getters return false or 0. The text in shown serves the warnings
// only.
int Animator::Resolve(int hash, std::string_view shown, std::initializer_list<Type> types,
                      const char* typeName) const {
    const int index = FindParameter(hash);
    if (index < 0) {
        Debug::LogWarning("Parameter '" + std::string(shown) + "' does not exist.", this);
        return -1;
    }
    const Type actual = layout_->parameters[static_cast<std::size_t>(index)].type;
    for (Type t : types) {
        if (t == actual) {
            return index;
        }
    }
    Debug::LogWarning("Parameter '" + std::string(shown) + "' is a " + ParameterTypeName(actual) +
                          ", not a " + typeName + ".",
                      this);
    return -1;
}

void Animator::SetTrigger(std::string_view parameterName) {
    if (const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Trigger}, "Trigger");
        i >= 0) {
        // The trigger stays raised over any number of steps until a transition that tests it
        // starts or it is cleared. Raising it twice before that counts once.
        values_[static_cast<std::size_t>(i)].b = true;
    }
}
void Animator::SetTrigger(int id) {
    if (const int i = Resolve(id, HashName(id), {Type::Trigger}, "Trigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = true;
    }
}
void Animator::ResetTrigger(std::string_view parameterName) {
    if (const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Trigger}, "Trigger");
        i >= 0) {
        values_[static_cast<std::size_t>(i)].b = false;
    }
}
void Animator::ResetTrigger(int id) {
    if (const int i = Resolve(id, HashName(id), {Type::Trigger}, "Trigger"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = false;
    }
}
// Triggers are accepted too, since they share the b field with bools: setting one to false here
// does the same as ResetTrigger.
void Animator::SetBool(std::string_view parameterName, bool value) {
    if (const int i =
            Resolve(StringToHash(parameterName), parameterName, {Type::Bool, Type::Trigger}, "Bool");
        i >= 0) {
        values_[static_cast<std::size_t>(i)].b = value;
    }
}
void Animator::SetBool(int id, bool value) {
    if (const int i = Resolve(id, HashName(id), {Type::Bool, Type::Trigger}, "Bool"); i >= 0) {
        values_[static_cast<std::size_t>(i)].b = value;
    }
}
bool Animator::GetBool(std::string_view parameterName) const {
    const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Bool, Type::Trigger}, "Bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
bool Animator::GetBool(int id) const {
    const int i = Resolve(id, HashName(id), {Type::Bool, Type::Trigger}, "Bool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
// Types are not converted: on an Int parameter this warns and leaves the value alone.
void Animator::SetFloat(std::string_view parameterName, float value) {
    if (const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Float}, "Float"); i >= 0) {
        values_[static_cast<std::size_t>(i)].f = value;
    }
}
void Animator::SetFloat(int id, float value) {
    if (const int i = Resolve(id, HashName(id), {Type::Float}, "Float"); i >= 0) {
        values_[static_cast<std::size_t>(i)].f = value;
    }
}
float Animator::GetFloat(std::string_view parameterName) const {
    const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Float}, "Float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const int i = Resolve(id, HashName(id), {Type::Float}, "Float");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view parameterName, int value) {
    if (const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Int}, "Int"); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = value;
    }
}
void Animator::SetInteger(int id, int value) {
    if (const int i = Resolve(id, HashName(id), {Type::Int}, "Int"); i >= 0) {
        values_[static_cast<std::size_t>(i)].i = value;
    }
}
int Animator::GetInteger(std::string_view parameterName) const {
    const int i = Resolve(StringToHash(parameterName), parameterName, {Type::Int}, "Int");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
int Animator::GetInteger(int id) const {
    const int i = Resolve(id, HashName(id), {Type::Int}, "Int");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

// ---- States --------------------------------------------------------------------------------

int Animator::FindState(int hash) const {
    // Unlike FindParameter, this gives up when there are no states. A bare name shared by several
    // states finds the first of them.
    if (Bind() == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < layout_->states.size(); ++i) {
        const State& s = layout_->states[i];
        if (s.fullPathHash == hash || s.shortNameHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The seconds that make up one unit of normalized time. A state without a clip, or with a length
// of 0 or less, counts as 1 second long, so callers can divide by the result.
double Animator::EffectiveLength(const State& state) {
    const AnimationClip* clip = state.clip.Get();
    return clip != nullptr && clip->length > 0 ? clip->length : 1.0;
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!layout_ || playing.state < 0 || playing.state >= static_cast<int>(layout_->states.size())) {
        return info;
    }
    const State& s = layout_->states[static_cast<std::size_t>(playing.state)];
    const double length = EffectiveLength(s);
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    info.tagHash = s.tagHash;
    // The time is not wrapped at the clip's end: 5 seconds into a looping clip of 2 seconds gives
    // 2.5, two full loops and a half.
    info.normalizedTime = static_cast<float>(playing.time / length);
    info.length = static_cast<float>(length);
    info.speed = s.speed;
    const AnimationClip* clip = s.clip.Get();
    info.loop = clip != nullptr && clip->loop;
    return info;
}

namespace {

// Layer 0 is the only one accepted, and any other index is reported.
bool ValidLayer(int layerIndex, const Object* context) {
    if (layerIndex == 0) {
        return true;
    }
    Debug::LogWarning("Invalid Layer Index '" + std::to_string(layerIndex) + "'", context);
    return false;
}

}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (!ValidLayer(layerIndex, this) || Bind() == nullptr) {
        return {};
    }
    // Before the first step this already describes the default state, although its OnStateEnter
    // has not been called yet.
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (!ValidLayer(layerIndex, this) || Bind() == nullptr || !inTransition_) {
        return {};
    }
    return Info(next_);
}

bool Animator::IsInTransition(int layerIndex) const {
    return ValidLayer(layerIndex, this) && Bind() != nullptr && inTransition_;
}

bool Animator::HasState(int layerIndex, int stateId) const {
    // Asking about another layer is simply answered with false, without the warning the other
    // queries give.
    return layerIndex == 0 && FindState(stateId) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // The name is checked here, before it is reduced to a hash, so that the warning can show it. A
    // negative layer is accepted like layer 0.
    if (layer > 0 || FindState(StringToHash(stateName)) < 0) {
        Debug::LogWarning("Animator.Play: " + ToString() + " has no state '" + std::string(stateName) + "'.",
                          this);
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    const int state = layer > 0 ? -1 : FindState(stateNameHash);
    if (state < 0) {
        Debug::LogWarning(
            "Animator.Play: " + ToString() + " has no state with hash " + std::to_string(stateNameHash) + ".",
            this);
        return;
    }
    // Only the request is stored, and a second Play before the next step replaces it. The index
    // belongs to the present layout; ResetRunState drops the request when another one is bound, so
    // an old index is not used on new states.
    pendingPlay_ = PendingPlay{state, normalizedTime};
}

// ---- Lifecycle -----------------------------------------------------------------------------

void Animator::OnEnable() {
    JoinAnimation();
}

void Animator::OnDisable() {
    LeaveAnimation();
    // State behaviours hear no exit here: the state is not left, the animator stops running.
    if (!keepAnimatorStateOnDisable && layout_) {
        // Enabling the animator again then starts from the default state with default parameters.
        // With keepAnimatorStateOnDisable the time, a running transition and a pending Play are
        // all kept and carry on.
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i] = layout_->parameters[i].initial;
        }
        ResetRunState();
    }
}

// ---- The frame -----------------------------------------------------------------------------

bool Animator::StepGuard::Interrupted() const {
    // An interruption is a destroyed animator, a reset run state or a component that is no longer
    // active and enabled. The null test must come first, as the others read the animator. A Play
    // made from a callback is no interruption: it waits for the next step.
    const Animator* a = self.Get();
    return a == nullptr || a->epoch_ != epoch || !a->IsActiveAndEnabled();
}

// Runs one hook on the state's behaviours in order. On false the remaining behaviours are skipped
// and the caller must return without touching the animator, which may be gone.
bool Animator::Call(const StepGuard& guard, Hook hook, const Playing& playing) {
    // Keeps the behaviours alive while they are walked, even if one of them rebinds the animator.
    const std::shared_ptr<Layout> layout = layout_;
    const State& state = layout->states[static_cast<std::size_t>(playing.state)];
    if (state.behaviours.empty()) {
        return true;
    }
    // Taken once before the first hook, so all behaviours are given the same info even if one of
    // them changes the animator.
    const AnimatorStateInfo info = Info(playing);
    for (const auto& behaviour : state.behaviours) {
        StateMachineBehaviour& b = *behaviour;
        switch (hook) {
            case Hook::Enter:
                detail::GuardedCall("OnStateEnter", this, [&] { b.OnStateEnter(*this, info, 0); });
                break;
            case Hook::Update:
                detail::GuardedCall("OnStateUpdate", this, [&] { b.OnStateUpdate(*this, info, 0); });
                break;
            case Hook::Exit:
                detail::GuardedCall("OnStateExit", this, [&] { b.OnStateExit(*this, info, 0); });
                break;
        }
        if (guard.Interrupted()) {
            return false;
        }
    }
    return true;
}

// Moves the time by the given seconds, negative ones going backwards, and sends the events on the
// way. False means a receiver interrupted the step, after which playing may no longer exist.
bool Animator::Advance(const StepGuard& guard, Playing& playing, double seconds) {
    const std::shared_ptr<Layout> layout = layout_;
    const State& state = layout->states[static_cast<std::size_t>(playing.state)];
    const double from = playing.time;
    playing.time += seconds;
    // Read and cleared in one go, so only the first advance after a start treats events at the
    // starting time as due, even when the clip has no events yet.
    const bool fresh = std::exchange(playing.fresh, false);
    const AnimationClip* clip = state.clip.Get();
    if (clip == nullptr || clip->events.empty()) {
        return true;
    }
    // The clip's events are copied: a receiver may edit the clip.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent* e : detail::EventsPassed(*clip, from, playing.time, fresh)) {
        due.push_back(*e);
    }
    for (const AnimationEvent& e : due) {
        events_.Send(*this, e);
        if (guard.Interrupted()) {
            return false;
        }
    }
    return true;
}

// All conditions must hold, and then the exit time if there is one; a transition with neither
// holds at once.
bool Animator::Holds(const Transition& t, double previousNormalized, double normalized, bool loop) const {
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) {
            return false;
        }
        const Parameter& p = layout_->parameters[static_cast<std::size_t>(c.parameter)];
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        float number = 0;
        switch (p.type) {
            case Type::Float:
                number = v.f;
                break;
            case Type::Int:
                // Integers are compared as floats, which are exact up to 16777216; beyond that
                // neighbouring values can compare equal.
                number = static_cast<float>(v.i);
                break;
            case Type::Bool:
            case Type::Trigger:
                number = v.b ? 1.0f : 0.0f;
                break;
        }
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = number != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = number == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    if (!t.hasExitTime) {
        return true;
    }
    const double exit = t.exitTime;
    // An exit of 1 or more counts from the start of playback even when looping: 2.5 means halfway
    // through the third loop.
    if (loop && exit < 1) {
        // Once in every loop: from the exit point to the loop's end, or when a long step jumped it.
        const double fraction = normalized - std::floor(normalized);
        // With exit 0.5, a step from 1.4 to 2.1 ends at fraction 0.1, but floor(1.6) = 1 is above
        // floor(0.9) = 0, so the exit point at 1.5 was jumped and the transition holds. A step
        // from 1.4 to 1.45 fails both tests and waits.
        return fraction >= exit || std::floor(normalized - exit) > std::floor(previousNormalized - exit);
    }
    return normalized >= exit;
}

// Takes the first transition that holds, so their order in the controller is their priority.
// previousNormalized is where the state stood before this step's advance, which the exit time test
// needs to notice a jump.
const Animator::Transition* Animator::ChooseTransition(double previousNormalized) const {
    const State& state = layout_->states[static_cast<std::size_t>(current_.state)];
    const double normalized = current_.time / EffectiveLength(state);
    const AnimationClip* clip = state.clip.Get();
    const bool loop = clip != nullptr && clip->loop;
    for (const Transition& t : layout_->anyState) {
        // Otherwise an any-state transition whose bool stays true would keep restarting the state
        // it leads to.
        if (!t.canTransitionToSelf && t.destination == current_.state) {
            continue;
        }
        if (Holds(t, previousNormalized, normalized, loop)) {
            return &t;
        }
    }
    for (const Transition& t : state.transitions) {
        if (Holds(t, previousNormalized, normalized, loop)) {
            return &t;
        }
    }
    return nullptr;
}

void Animator::ConsumeTriggers(const Transition& t) {
    for (const Condition& c : t.conditions) {
        // A trigger tested with IfNot is left alone, as are triggers of transitions that were not
        // chosen; those stay raised for a later step.
        if (c.parameter >= 0 && c.mode == AnimatorConditionMode::If &&
            layout_->parameters[static_cast<std::size_t>(c.parameter)].type == Type::Trigger) {
            values_[static_cast<std::size_t>(c.parameter)].b = false;
        }
    }
}

bool Animator::FinishTransition(const StepGuard& guard) {
    // The run state is switched before either hook is called, so a hook that asks the animator
    // sees the new state and no transition. The new state keeps the time it gathered during the
    // blend. If OnStateExit interrupts, OnStateEnter is not called.
    const Playing left = current_;
    current_ = next_;
    next_ = Playing{};
    inTransition_ = false;
    transitionElapsed_ = 0;
    transitionDuration_ = 0;
    return Call(guard, Hook::Exit, left) && Call(guard, Hook::Enter, current_);
}

void Animator::ApplyCurves() {
    const State& state = layout_->states[static_cast<std::size_t>(current_.state)];
    const AnimationClip* clip = state.clip.Get();
    const AnimationClip* nextClip = nullptr;
    if (inTransition_) {
        nextClip = layout_->states[static_cast<std::size_t>(next_.state)].clip.Get();
    }
    const bool curves = clip != nullptr && !clip->curves.empty();
    const bool nextCurves = nextClip != nullptr && !nextClip->curves.empty();
    // With no curves on either side nothing is written, which leaves the transforms to other code.
    if (!curves && !nextCurves) {
        return;
    }
    pose_.Clear();
    if (curves) {
        pose_.Sample(*clip, current_.time);
    }
    if (nextCurves) {
        nextPose_.Clear();
        nextPose_.Sample(*nextClip, next_.time);
        // After 0.2 of 0.5 seconds the next pose has a weight of 0.4.
        const double weight = transitionDuration_ > 0 ? transitionElapsed_ / transitionDuration_ : 1.0;
        pose_.BlendToward(nextPose_, static_cast<float>(std::clamp(weight, 0.0, 1.0)));
    }
    pose_.Apply(transform());
}

// One update, in this order:
//  1. A pending Play switches state (OnStateExit of the old state, OnStateEnter of the new one);
//     otherwise, at the first update, the default state enters (OnStateEnter).
//  2. The current state's time advances by dt x speed x state speed, sending the events it passes;
//     during a transition the next state's time advances too and sends its events.
//  3. OnStateUpdate of the current state, unless it entered in this update.
//  4. During a transition, its elapsed time grows by dt x speed; when it reaches the duration the
//     transition ends: OnStateExit of the old state, then OnStateEnter of the new one.
//     Otherwise the first transition that holds (any-state transitions first, then the state's
//     own) starts: the triggers it tests are consumed and the next state starts at time 0. A
//     transition of zero duration ends at once, in this update. A running transition is never
//     interrupted, and a state's events at the time it starts are sent by its first advance.
//  5. The curves of the current state (blended toward the next one's during a transition) are
//     put on the transforms and graphics.
void Animator::AnimateStep(double dt) {
    if (Bind() == nullptr) {
        return;
    }
    // Keeps the states used below alive to the end of the step if a callback rebinds the animator.
    const std::shared_ptr<Layout> layout = layout_;
    // The epoch is read after Bind, which raises it when it makes a new layout; read earlier, it
    // would look like an interruption at once.
    const StepGuard guard{Ref<Animator>(this), epoch_};
    bool enteredNow = false;
    if (pendingPlay_) {
        const PendingPlay play = *pendingPlay_;
        // Cleared before the hooks run, so that a Play made by one of them is kept for the next
        // step.
        pendingPlay_.reset();
        const Playing left = current_;
        const bool wasEntered = entered_;
        entered_ = true;
        // A running transition is dropped here; its next state was never entered, so it hears no
        // OnStateExit.
        inTransition_ = false;
        next_ = Playing{};
        const State& target = layout->states[static_cast<std::size_t>(play.state)];
        // Normalized time becomes seconds: 0.5 in a clip of 4 seconds starts at 2.
        current_ = Playing{play.state, play.normalizedTime * EffectiveLength(target), true};
        // A Play made before the first update skips the default state altogether, so there is
        // nothing to exit.
        if (wasEntered && !Call(guard, Hook::Exit, left)) {
            return;
        }
        if (!Call(guard, Hook::Enter, current_)) {
            return;
        }
        enteredNow = true;
    } else if (!entered_) {
        entered_ = true;
        current_ = Playing{layout->defaultState, 0, true};
        if (!Call(guard, Hook::Enter, current_)) {
            return;
        }
        enteredNow = true;
    }

    const State& state = layout->states[static_cast<std::size_t>(current_.state)];
    // Measured before the advance, since ChooseTransition needs both ends of the step.
    const double previousNormalized = current_.time / EffectiveLength(state);
    if (!Advance(guard, current_, dt * speed * state.speed)) {
        return;
    }
    if (inTransition_) {
        const State& nextState = layout->states[static_cast<std::size_t>(next_.state)];
        if (!Advance(guard, next_, dt * speed * nextState.speed)) {
            return;
        }
    }
    if (!enteredNow && !Call(guard, Hook::Update, current_)) {
        return;
    }

    if (inTransition_) {
        // The absolute value lets a transition finish while playing backwards. At speed 0 it
        // stands still, and the states' own speeds do not affect it.
        transitionElapsed_ += dt * std::abs(speed);
        if (transitionElapsed_ >= transitionDuration_ && !FinishTransition(guard)) {
            return;
        }
    } else if (const Transition* t = ChooseTransition(previousNormalized)) {
        // Triggers are consumed before FinishTransition can call hooks, so one raised again by a
        // hook survives.
        ConsumeTriggers(*t);
        next_ = Playing{t->destination, 0, true};
        inTransition_ = true;
        transitionElapsed_ = 0;
        transitionDuration_ = std::max(0.0f, t->duration);
        if (transitionDuration_ <= 0 && !FinishTransition(guard)) {
            return;
        }
    }
    // Reached only when nothing interrupted the step; after an interruption the pose of this step
    // is not applied.
    ApplyCurves();
}

}  // namespace engine

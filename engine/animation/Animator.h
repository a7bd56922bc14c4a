#pragma once
// The animator component: runs an AnimatorController on its entity. Parameters drive transitions
// between states; each frame (phase 8) the state's clip advances, its events reach the entity's
// behaviours, state behaviours hear entries and exits, and the clip's curves move the picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayback.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

class Animator : public AnimatedBehaviour {
  public:
    Animator() = default;
    ~Animator() override;

    // Read when the animator first uses it, and again whenever it is replaced (or call Rebind()).
    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    // False: deactivating the entity or disabling the animator returns its state and parameters to
    // their defaults.
    bool keepAnimatorStateOnDisable = false;

    // The CRC-32 of the name, as a signed 32-bit value: the id of a parameter, a state or a tag.
    static int StringToHash(std::string_view text);

    // Unknown parameters log "Parameter 'X' does not exist." and change nothing. Parameters set while
    // the animator is disabled are kept until it runs again.
    void SetTrigger(std::string_view parameterName);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view parameterName);
    void ResetTrigger(int id);
    void SetBool(std::string_view parameterName, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view parameterName) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view parameterName, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view parameterName) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view parameterName, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view parameterName) const;
    int GetInteger(int id) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // The state a transition leads to while it runs; an empty info otherwise.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    int layerCount() const { return 1; }

    // Switches to the state at the start of the animator's next update (a running transition is
    // dropped): the old state exits, the new one enters at normalizedTime.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
    // By full path hash or short name hash.
    bool HasState(int layerIndex, int stateId) const;
    bool HasState(std::string_view stateName) const { return HasState(0, StringToHash(stateName)); }

    // Reads the controller again; state and parameters return to their defaults.
    void Rebind();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void AnimateStep(double dt) override;

  private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type{};
        Value initial;
    };
    struct Condition {
        int parameter = -1;  // -1: the controller has no such parameter; the condition never holds.
        AnimatorConditionMode mode{};
        float threshold = 0;
    };
    struct Transition {
        int destination = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;
        float duration = 0;
        bool canTransitionToSelf = true;
    };
    struct State {
        std::string name;
        int fullPathHash = 0;
        int shortNameHash = 0;
        int tagHash = 0;
        Ref<AnimationClip> clip;
        float speed = 1;
        std::vector<Transition> transitions;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    // The controller as this animator reads it, with its own state behaviour instances.
    struct Layout {
        const AnimatorController* controller = nullptr;
        std::int64_t controllerId = 0;
        std::vector<Parameter> parameters;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultState = 0;
    };
    struct Playing {
        int state = -1;
        double time = 0;
        // Events at the current time are still due (the state has just been entered there).
        bool fresh = true;
    };
    struct PendingPlay {
        int state;
        float normalizedTime;
    };

    // The layout of the current controller, made or remade when the controller changed; nullptr
    // when there is no controller or it has no states.
    Layout* Bind() const;
    // The steps of a binding: the layout read from the controller, then the values installed.
    std::shared_ptr<Layout> MakeLayout(const AnimatorController& controller) const;
    static void BindParameters(Layout& layout, const AnimatorController& controller);
    void BindStates(Layout& layout, const AnimatorController& controller) const;
    void BindDefaultState(Layout& layout, const AnimatorController& controller) const;
    // A transition as this animator reads it; its destination is -1 (and a warning logged) when it
    // leads to an unknown state.
    Transition CompileTransition(const Layout& layout, const AnimatorController& controller,
                                 const AnimatorStateTransition& transition, const std::string& from) const;
    void ResetRunState() const;
    int FindParameter(int hash) const;
    // The parameter's index when it exists and has one of the types; otherwise warns and gives -1.
    int Resolve(int hash, std::string_view shown,
                std::initializer_list<AnimatorControllerParameterType> types, const char* typeName) const;
    int FindState(int hash) const;

    AnimatorStateInfo Info(const Playing& playing) const;
    static double EffectiveLength(const State& state);
    bool Holds(const Transition& t, double previousNormalized, double normalized, bool loop) const;
    const Transition* ChooseTransition(double previousNormalized) const;
    void ConsumeTriggers(const Transition& t);

    // Tells whether game code called during a step interrupted it (disabled, reset, rebound or
    // destroyed the animator); nothing of the animator may be touched then.
    struct StepGuard {
        Ref<Animator> self;
        std::uint64_t epoch;
        bool Interrupted() const;
    };
    // Each returns false when the step was interrupted.
    bool Advance(const StepGuard& guard, Playing& playing, double seconds);
    enum class Hook { Enter, Update, Exit };
    bool Call(const StepGuard& guard, Hook hook, const Playing& playing);
    bool FinishTransition(const StepGuard& guard);
    void ApplyCurves();

    static std::string HashName(int id);

    mutable std::shared_ptr<Layout> layout_;
    mutable std::vector<Value> values_;
    mutable Playing current_;
    mutable Playing next_;
    mutable bool entered_ = false;
    mutable bool inTransition_ = false;
    mutable double transitionElapsed_ = 0;
    mutable double transitionDuration_ = 0;
    mutable std::optional<PendingPlay> pendingPlay_;
    // Changes whenever the run state is reset or rebound, so that a step notices it.
    mutable std::uint64_t epoch_ = 0;
    detail::AnimationEventSender events_;
    detail::CurvePose pose_;
    detail::CurvePose nextPose_;
};

}  // namespace engine

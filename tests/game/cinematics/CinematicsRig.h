#pragma once
// What the cinematics tests share: card animations whose "Hide" ends with the animation event the
// card player waits for, probes that record when an entity comes and goes, and entities built as a
// scene builds them (fields set before any of them wakes).

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing.h"
#include "game/cinematics/Card.h"
#include "game/cinematics/CardPlayer.h"
#include "game/cinematics/ImageCard.h"

namespace cinematics_testing {

inline constexpr double kFrame = 1.0 / 64.0;
// The length of both display animations.
inline constexpr float kAnimationLength = 0.25f;

template <class T>
T& Must(T* object) {
    if (object == nullptr) {
        throw std::logic_error("an expected object is missing");
    }
    return *object;
}
template <class T>
T& Must(const engine::Ref<T>& object) {
    return Must(object.Get());
}

// Runs frames of 1/64 s until the one whose time is `t`.
inline void AdvanceTo(double t) {
    engine::Runtime::Instance().Advance(t - engine::Time::time(), kFrame);
}

// Records the game time at which its entity came up and went away, and how often.
class Probe : public engine::Behaviour {
  public:
    double enabledAt = -1;
    double disabledAt = -1;
    int enables = 0;

  protected:
    void OnEnable() override {
        enabledAt = engine::Time::time();
        ++enables;
    }
    void OnDisable() override { disabledAt = engine::Time::time(); }
};

// Idle until "Show", then the show clip; "Hide" plays the hide clip. Both clips end with the
// animation event CallMeWhenDisplayAnimationEnds.
inline engine::AnimatorController& CardAnimations() {
    if (auto* made = engine::Assets::Find<engine::AnimatorController>("Card Animations")) {
        return *made;
    }
    auto& show = engine::Assets::Create<engine::AnimationClip>("Card Show");
    show.length = kAnimationLength;
    show.AddEvent(kAnimationLength, "CallMeWhenDisplayAnimationEnds");
    auto& hide = engine::Assets::Create<engine::AnimationClip>("Card Hide");
    hide.length = kAnimationLength;
    hide.AddEvent(kAnimationLength, "CallMeWhenDisplayAnimationEnds");
    auto& controller = engine::Assets::Create<engine::AnimatorController>("Card Animations");
    controller.AddTrigger(Card::_animatorShowTriggerName);
    controller.AddTrigger(Card::_animatorHideTriggerName);
    controller.AddState("Idle");
    controller.AddState("Shown", &show);
    controller.AddState("Hidden", &hide);
    controller.AddAnyStateTransition("Shown").When("Show").CanTransitionToSelf(false);
    controller.AddAnyStateTransition("Hidden").When("Hide").CanTransitionToSelf(false);
    return controller;
}

// A hide animation that never sends its end.
inline engine::AnimatorController& SilentHideAnimations() {
    auto& hide = engine::Assets::Create<engine::AnimationClip>("Silent Hide");
    hide.length = kAnimationLength;
    auto& controller = engine::Assets::Create<engine::AnimatorController>("Silent Card Animations");
    controller.AddTrigger(Card::_animatorShowTriggerName);
    controller.AddTrigger(Card::_animatorHideTriggerName);
    controller.AddState("Idle");
    controller.AddState("Hidden", &hide);
    controller.AddAnyStateTransition("Hidden").When("Hide").CanTransitionToSelf(false);
    return controller;
}

struct ProbedCard {
    ImageCard* card = nullptr;
    Probe* probe = nullptr;
};

// An image card as content makes one, with a probe behind it (which wakes only when the card
// first comes up, since the card hides its entity as it wakes).
// A negative display time leaves the card's default.
inline ProbedCard AddImageCard(engine::Entity& parent, const std::string& name, float displayTime,
                               engine::AnimatorController* animations) {
    auto& entity = engine::Entity::Create(name, &parent);
    ProbedCard made;
    if (animations != nullptr) {
        entity.AddComponent<engine::Animator>().runtimeAnimatorController = animations;
    }
    made.card = &entity.AddComponent<ImageCard>();
    if (displayTime >= 0) {
        made.card->_displayTime = displayTime;
    }
    made.probe = &entity.AddComponent<Probe>();
    return made;
}

// Builds entities with their fields set before any of them wakes, then wakes them together.
inline void Construct(std::function<void()> recipe) {
    auto& prefab = engine::Assets::Create<engine::Prefab>(
        "Construction", [recipe = std::move(recipe)](engine::Entity&) { recipe(); });
    engine::Instantiate(prefab);
}

}  // namespace cinematics_testing

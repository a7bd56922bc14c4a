#pragma once
// The clip animation component: plays one of its clips at a time, forwards or backwards, from the
// state's current time until the time leaves the clip. Advanced in phase 8, with events and curves
// as for the Animator.

#include <deque>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayback.h"

namespace engine {

// One clip of an Animation component and where it is in it.
class AnimationState {
  public:
    std::string name;
    Ref<AnimationClip> clip;
    // Seconds into the clip.
    float time = 0;
    // Negative plays backwards: to play backwards from the end, set time = length() and speed = -1.
    float speed = 1;

    float length() const;
    float normalizedTime() const;
    bool isPlaying() const { return playing_; }

  private:
    friend class Animation;
    bool playing_ = false;
    // Events at the current time are still due (the state has just been played from there).
    bool fresh_ = false;
};

class Animation : public AnimatedBehaviour {
  public:
    // The default clip, played by Play() and, with playAutomatically, whenever the component is
    // enabled. It gets a state of its own if it is not among the added clips.
    Ref<AnimationClip> clip;
    bool playAutomatically = true;

    // Adds a state for the clip, named after it or as given; a state of that name is replaced.
    AnimationState& AddClip(AnimationClip& newClip);
    AnimationState& AddClip(AnimationClip& newClip, std::string stateName);
    void RemoveClip(std::string_view stateName);
    std::size_t GetClipCount() const;

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the state from its current time at its speed and stops every other state. A state that
    // sits at the end it would leave (time at length playing forwards, at 0 playing backwards)
    // starts over from the other end. False (with a warning) for an unknown state.
    bool Play(std::string_view stateName);
    // Stops every state, or one, and rewinds it to time 0.
    void Stop();
    void Stop(std::string_view stateName);
    bool isPlaying() const;
    bool IsPlaying(std::string_view stateName) const;

    // The state of that name, or nullptr.
    AnimationState* GetState(std::string_view stateName);
    AnimationState* operator[](std::string_view stateName) { return GetState(stateName); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void AnimateStep(double dt) override;

  private:
    // The state of the default clip, made when missing (states are made on demand, hence mutable).
    AnimationState* DefaultState() const;
    AnimationState* Find(std::string_view stateName);

    // A deque, so that states handed out stay where they are as clips are added.
    mutable std::deque<AnimationState> states_;
    detail::AnimationEventSender events_;
    detail::CurvePose pose_;
};

}  // namespace engine

/*
 * Plays named animation states on the entity's transform. Clips are added as states, Play starts
 * one and stops the others, and AnimateStep moves it on, poses the transform and sends the clip's
 * events. The component's own clip gets its state only when one is needed: DefaultState makes it,
 * so lookups by name call that first.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace engine {

float AnimationState::length() const {
    const AnimationClip* c = clip.Get();
    return c != nullptr ? c->length : 0.0f;
}

// Gives 0 for a missing or empty clip, which avoids a division by zero. A looping clip's time
// keeps growing, so the result can pass 1: time 2.5 at length 1 gives 2.5.
float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0 ? time / l : 0.0f;
}

AnimationState& Animation::AddClip(AnimationClip& newClip) {
    return AddClip(newClip, newClip.name);
}

// A name already in use keeps its state, with its time and speed, and only gets the new clip. This
// keeps names unique, as Find returns the first match.
AnimationState& Animation::AddClip(AnimationClip& newClip, std::string stateName) {
    AnimationState* state = Find(stateName);
    if (state == nullptr) {
        state = &states_.emplace_back();
        state->name = std::move(stateName);
    }
    state->clip = &newClip;
    return *state;
}

void Animation::RemoveClip(std::string_view stateName) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == stateName; });
}

AnimationState* Animation::Find(std::string_view stateName) {
    for (AnimationState& s : states_) {
        if (s.name == stateName) {
            return &s;
        }
    }
    return nullptr;
}

// Can add to states_ although it is const. A state with the clip's name is used if it also holds
// the clip. If another clip has taken that name, the first state holding this clip is used, or
// null is returned; a second state of the same name is never made.
AnimationState* Animation::DefaultState() const {
    AnimationClip* c = clip.Get();
    if (c == nullptr) {
        return nullptr;
    }
    AnimationState* named = nullptr;
    AnimationState* withClip = nullptr;
    for (AnimationState& s : states_) {
        if (s.name == c->name) {
            named = &s;
        }
        if (s.clip == c && withClip == nullptr) {
            withClip = &s;
        }
    }
    if (named != nullptr) {
        // The clip's name taken by another clip: the default is any state of the clip.
        return named->clip == c ? named : withClip;
    }
    AnimationState& made = states_.emplace_back();
    made.name = c->name;
    made.clip = c;
    return &made;
}

std::size_t Animation::GetClipCount() const {
    DefaultState();
    return states_.size();
}

AnimationState* Animation::GetState(std::string_view stateName) {
    // Called before Find so that the default clip can be found by name even if it has no state
    // yet.
    DefaultState();
    return Find(stateName);
}

bool Animation::Play() {
    AnimationState* state = DefaultState();
    return state != nullptr && Play(state->name);
}

bool Animation::Play(std::string_view stateName) {
    AnimationState* state = GetState(stateName);
    if (state == nullptr) {
        Debug::LogWarning("The animation state '" + std::string(stateName) +
                              "' could not be played because " + ToString() + " has no such state.",
                          this);
        return false;
    }
    for (AnimationState& other : states_) {
        if (&other != state && other.playing_) {
            other.playing_ = false;
            other.time = 0;
        }
    }
    // Decides where to start: at length 2 and speed 1, a state at 2 goes back to 0, while one
    // still playing at 1.5 goes on from there. A negative speed starts from the end instead.
    const float length = state->length();
    // A state that finished starts over, as a replayed clip does.
    if (state->speed > 0 && state->time >= length) {
        state->time = 0;
    } else if (state->speed < 0 && state->time <= 0) {
        state->time = length;
    }
    state->playing_ = true;
    state->fresh_ = true;
    return true;
}

// Rewinds the states but leaves the transform in the last pose put on it.
void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.playing_ = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view stateName) {
    if (AnimationState* s = Find(stateName)) {
        s->playing_ = false;
        s->time = 0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing_; });
}

bool Animation::IsPlaying(std::string_view stateName) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.playing_ && s.name == stateName; });
}

void Animation::OnEnable() {
    JoinAnimation();
    if (playAutomatically) {
        Play();
    }
}

void Animation::OnDisable() {
    LeaveAnimation();
}

// Each playing state advances by dt x its speed and sends the events it passes; a state whose time
// leaves [0, length] is clamped at the edge it left and stops (a looping clip never leaves). Then
// the curves of the states that played in this frame are put on the picture.
void Animation::AnimateStep(double dt) {
    const Ref<Animation> self(this);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& state = states_[i];
        if (!state.playing_) {
            continue;
        }
        const AnimationClip* c = state.clip.Get();
        if (c == nullptr) {
            state.playing_ = false;
            continue;
        }
        const float from = state.time;
        float to = from + static_cast<float>(dt) * state.speed;
        if (!c->loop) {
            // At length 1, a step of 0.1 from 0.95 gives 1.05, which is cut to 1. The state stops
            // there, but its last pose and events still go out below.
            if (to > c->length) {
                to = c->length;
                state.playing_ = false;
            } else if (to < 0) {
                to = 0;
                state.playing_ = false;
            }
        }
        state.time = to;
        const bool fresh = std::exchange(state.fresh_, false);
        if (!c->curves.empty()) {
            pose_.Clear();
            pose_.Sample(*c, to);
            pose_.Apply(transform());
        }
        if (c->events.empty()) {
            continue;
        }
        std::vector<AnimationEvent> due;
        for (const AnimationEvent* e : detail::EventsPassed(*c, from, to, fresh)) {
            due.push_back(*e);
        }
        // Copied, like the events, because a receiver may change states_ and leave `state`
        // dangling.
        const std::string stateName = state.name;
        for (const AnimationEvent& e : due) {
            events_.Send(*this, e);
            // A receiver may destroy or disable the component, or change its states.
            if (!self || !IsActiveAndEnabled()) {
                return;
            }
        }
        // If the states have shifted, the index no longer points to the same one, so the rest wait
        // for the next step.
        if (i >= states_.size() || states_[i].name != stateName) {
            return;
        }
    }
}

}  // namespace engine

/*
 * Runs the play state of an effect. Play, Stop and Pause go through ForEach to the Own methods,
 * which change two flags and the time, and the simulation then calls Advance, which moves the time
 * on while the effect plays. Enabling registers the effect with the simulation; disabling stops it
 * and takes it off the list.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {
namespace {

template <class F>
void ForEach(ParticleSystem& root, bool withChildren, F f) {
    if (!withChildren) {
        f(root);
        return;
    }
    for (ParticleSystem* system : root.GetComponentsInChildren<ParticleSystem>()) {
        f(*system);
    }
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& s) { s.PlayOwn(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& s) { s.StopOwn(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& s) { s.PauseOwn(); });
}

void ParticleSystem::PlayOwn() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Only a stopped effect starts from zero: a paused one goes on from its time, and playing one
    // that already plays changes nothing.
    if (!playing_ && !paused_) {
        time = 0;
    }
    playing_ = true;
    paused_ = false;
    Runtime::Instance().System<ParticleSimulation>().Add(*this);
}

void ParticleSystem::StopOwn() {
    playing_ = false;
    paused_ = false;
    time = 0;
}

void ParticleSystem::PauseOwn() {
    if (playing_) {
        playing_ = false;
        paused_ = true;
    }
}

void ParticleSystem::OnEnable() {
    Runtime::Instance().System<ParticleSimulation>().Add(*this);
    if (playOnAwake) {
        PlayOwn();
    }
}

void ParticleSystem::OnDisable() {
    StopOwn();
    if (auto* simulation = Runtime::Instance().FindSystem<ParticleSimulation>()) {
        simulation->Remove(*this);
    }
}

void ParticleSystem::Advance(double dt) {
    if (!playing_) {
        return;
    }
    double at = static_cast<double>(time) + dt * static_cast<double>(simulationSpeed);
    const double length = duration;
    if (at >= length) {
        // A cycle without length cannot loop, since fmod by zero gives no number.
        if (!loop || length <= 0) {
            StopOwn();
            return;
        }
        // Keeps the overshoot: with a duration of 5, reaching 5.25 goes on at 0.25.
        at = std::fmod(at, length);
    }
    time = static_cast<float>(at);
}

}  // namespace engine

#pragma once
// A particle effect. It runs for `duration` seconds of game time, advanced in the animation phase,
// and stops at the end unless it loops. As in a mainstream engine, Play, Stop and Pause also act
// on the effects of the children unless told otherwise.

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour {
  public:
    // Seconds.
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float simulationSpeed = 1;
    // Seconds into the current cycle.
    float time = 0;

    // Does nothing on a disabled effect or an inactive entity; resumes a paused one.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ParticleSimulation;
    void Advance(double dt);
    void PlayOwn();
    void StopOwn();
    void PauseOwn();

    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace engine

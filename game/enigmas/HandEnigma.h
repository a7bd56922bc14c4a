#pragma once
// The hand and rings puzzle: four fingers that each take one ring. Rings go onto the lowest free
// finger; once every finger carries one, the hand is judged: all right gives the reward and
// toggles HandEnigmaSolved, any wrong plays the error sound and, after the cool-down, touches every
// finger so that their interactions take the rings off again. The ring reactions reach the puzzle
// through its single instance.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/Ring.h"
#include "game/enigmas/RingSlot.h"

namespace Tarvix::Lumora {

class HandEnigma : public HauntedEnigma {
  public:
    // The fingers, in the order they are judged and touched.
    std::vector<engine::Ref<RingSlot>> _ringSlots;
    std::vector<engine::Ref<Ring>> _rings;
    // With the reward; when all rings are right; when a full hand is wrong.
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _ringSolution;
    engine::Ref<engine::AudioClip> _error;
    // The fingers without a ring, kept sorted; not de-duplicated.
    std::vector<::Finger> fingersStack;

    // Empty when none lives.
    static HandEnigma* Instance() { return _instance.Get(); }

    // Takes the lowest free finger and returns its name; "" when every finger is taken.
    std::string GetNextFinger();
    // Takes that finger (if it is free) and returns its name.
    std::string GetFingerByEnum(::Finger finger);
    // The finger is free again.
    void RingRemovedFromFinger(::Finger finger);

    void CheckSolution() override;
    void Resolve() override;
    // After the cool-down, touches every finger in order.
    [[nodiscard]] engine::Routine RemoveAllRings();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Play(engine::AudioClip* clip);

    engine::Ref<Audio::AudioPlayer> _player;

    static inline engine::Ref<HandEnigma> _instance;
    static const engine::StaticReset _instanceReset;
};

}  // namespace Tarvix::Lumora

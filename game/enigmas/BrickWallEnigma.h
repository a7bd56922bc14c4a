#pragma once
// The brick wall: once as many bricks are pressed as the solution holds, the set is judged. The
// right set brings the wall down (its loose bricks fall for two seconds, then freeze) and toggles
// ChamberOpenned; a wrong one releases every pressed brick. The wall judges nothing while it is
// switched off, which it stays until the mirror event has happened.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/Brick.h"
#include "game/enigmas/HauntedEnigma.h"

namespace Tarvix::Lumora {

class BrickWallEnigma : public HauntedEnigma {
  public:
    // The pressed bricks, in pressing order.
    std::vector<engine::Ref<Brick>> actualBricks;
    std::vector<engine::Ref<Brick>> _correctBricks;
    // What falls when the wall collapses.
    std::vector<engine::Ref<engine::Entity>> _bricks;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _brickFall;

    // Empty when none lives.
    static BrickWallEnigma* Instance() { return _instance.Get(); }

    void CheckSolution() override;
    // Releases every pressed brick and empties the list.
    void ResetBricks();
    void Resolve() override;

  protected:
    void Awake() override;

  private:
    // The brick's "Activate" again, 0.1 s later.
    engine::Routine WaitCoroutine(engine::Ref<Brick> brick);
    // A fallen brick freezes where it lies, 2 s later.
    engine::Routine WaitCoroutine2(engine::Ref<engine::Rigidbody> body);
    static void Push(Brick& brick);

    engine::Ref<Audio::AudioPlayer> _player;

    static inline engine::Ref<BrickWallEnigma> _instance;
    static const engine::StaticReset _instanceReset;
};

}  // namespace Tarvix::Lumora

#pragma once
// The mirror's memories: numbered tokens are dragged onto the slots; once every slot holds a token
// the arrangement is checked, and the right one ends the mirror's event.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"

namespace Tarvix::Lumora {

class MirrorEnigma : public HauntedEnigma {
  public:
    // In the order they are checked.
    std::vector<engine::Ref<TokenSlot>> _tokenSlots;
    std::vector<engine::Ref<Token>> _tokens;
    // Played when solved, and when every slot is filled but wrong.
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _failed;

    void CheckSolution() override;
    void Resolve() override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Play(engine::AudioClip* clip);

    engine::Ref<Audio::AudioPlayer> _player;
};

}  // namespace Tarvix::Lumora

#pragma once
// The jewellery box: numbered jewels are dragged onto the box's slots. Once every jewel lies on a
// slot the arrangement is checked: all right opens the box (the reward on the item-collected
// screen); any wrong sends every jewel home and frees every slot.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"

namespace Tarvix::Lumora {

class JewelryBoxEnigma : public HauntedEnigma {
  public:
    // In the order they are checked.
    std::vector<engine::Ref<TokenSlot>> _tokenSlots;
    std::vector<engine::Ref<Token>> _tokens;
    // Played on every check, with the reward, and when a complete arrangement is wrong.
    engine::Ref<engine::AudioClip> _checkSolution;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _failed;

    void CheckSolution() override;
    void Resolve() override;
    void Hide() override;

  protected:
    void Awake() override;

  private:
    void Play(engine::AudioClip* clip);

    engine::Ref<Audio::AudioPlayer> _player;
};

}  // namespace Tarvix::Lumora

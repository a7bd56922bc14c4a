#pragma once
// Plays the tutorial hand's sounds from its animations: a swoosh at each move, a grab at success.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"

class HandTutorialEvents : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::AudioClip>> _swooshs;
    engine::Ref<engine::AudioClip> _grab;

    // One of the swooshes, drawn uniformly.
    void PlaySwoosh();
    void PlayGrab();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _audioPlayer;
};

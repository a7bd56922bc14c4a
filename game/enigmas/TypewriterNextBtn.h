#pragma once
// A button of the typewriter's views that turns the page: it hides one page and shows another.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioPlayer.h"

class TypewriterNextBtn : public engine::Behaviour {
  public:
    // May be empty.
    engine::Ref<engine::AudioClip> _buttonSFX;
    engine::Ref<engine::Entity> _toDisable;
    engine::Ref<engine::Entity> _toEnable;

    void OnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::Button> _button;
};

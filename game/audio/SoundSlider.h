#pragma once
// A volume slider: each value it takes sets an exposed mixer parameter to the value's decibels.
// The slider's first value is not applied, and the mixer is not read back into it.

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class SoundSlider : public engine::Behaviour {
  public:
    // Its mixer owns the parameter.
    engine::AudioMixerGroup* audioMixer = nullptr;
    std::string param;
    engine::Ref<engine::Slider> slider;

    // Sets `param` to 20 × log10(value) decibels.
    void SetLevel(float value);

  protected:
    void Start() override;
};

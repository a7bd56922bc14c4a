/*
 * Binds a slider to a mixer parameter: Start prepares the slider and subscribes SetLevel, which
 * then converts each new value.
 */
#include "game/audio/SoundSlider.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/audio/AudioManager.h"

void SoundSlider::Start() {
    slider = GetComponent<engine::Slider>();
    if (!slider) {
        engine::Debug::LogWarning("[SoundSlider] No slider on " + entity().name, this);
        return;
    }
    // -80 dB: the lowest the slider goes, so that every value has decibels.
    slider->minValue = 0.0001f;
    // Subscribed after the minimum is set, so a value change caused by that setting would not
    // reach the mixer.
    slider->onValueChanged.AddListener(this, &SoundSlider::SetLevel);
}

void SoundSlider::SetLevel(float value) {
    if (audioMixer == nullptr || audioMixer->audioMixer == nullptr) {
        engine::Debug::LogWarning("[SoundSlider] No mixer for " + param, this);
        return;
    }
    // A value of 1 gives 0 dB, 0.5 about -6 dB and 0.0001 gives -80 dB.
    audioMixer->audioMixer->SetFloat(param, Tarvix::Lumora::Audio::LinearToDecibels(value));
}

/*
 * Separates the wish to work, _isClockWorking, from the ticking itself, _isClockTicking. Disabling
 * a clock stops the sound but keeps the wish, so enabling it again resumes the tick. Awake enters
 * each clock in the static list, through which SetIsClockWorking reaches them all.
 */
#include "game/enigmas/ClockEvents.h"

#include <algorithm>

#include "engine/core/StaticReset.h"

namespace {

engine::StaticReset resetClocks([] { ClockEvents::list.clear(); });

}  // namespace

void ClockEvents::Awake() {
    list.emplace_back(this);
    _audioPlayer = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
}

void ClockEvents::OnDestroy() {
    std::erase_if(list,
                  [this](const engine::Ref<ClockEvents>& clock) { return !clock || clock.Get() == this; });
}

void ClockEvents::OnEnable() {
    if (_isClockWorking && !_isClockTicking) {
        ClockWorks();
    }
}

void ClockEvents::OnDisable() {
    StopClockWorks();
}

void ClockEvents::SetClockWorking(bool value) {
    _isClockWorking = value;
    if (value) {
        ClockWorks();
    } else {
        StopClockWorks();
    }
}

void ClockEvents::ClockWorks() {
    _isClockTicking = true;
    // A source already held means the loop is playing; a second call must not start another over
    // it.
    if (!_workSource && _audioPlayer) {
        _workSource = _audioPlayer->PlayClipFX(_workClip.Get(), true);
    }
}

void ClockEvents::StopClockWorks() {
    _isClockTicking = false;
    if (_workSource && _audioPlayer) {
        _audioPlayer->StopAudioSource(_workSource.Get());
    }
    // Dropping the source lets the next ClockWorks start a new one.
    _workSource = nullptr;
}

void ClockEvents::SetIsClockWorking(bool value) {
    // Walks a copy, so a clock leaving the list meanwhile cannot break the loop.
    const std::vector<engine::Ref<ClockEvents>> clocks = list;
    for (const auto& clock : clocks) {
        if (clock) {
            clock->SetClockWorking(value);
        }
    }
}

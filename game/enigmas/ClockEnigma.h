#pragma once
// The clock face: four buttons move the hour and minute hands one position (of twelve) at a
// time; the right time gives the puzzle's reward and shows the face set.

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"

class ClockEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    static constexpr int kPositions = 12;

    // Turned about their local z axis.
    engine::Ref<engine::Entity> hourNeedle;
    engine::Ref<engine::Entity> minuteNeedle;
    // The time to set, in hand positions 0 to 11.
    int hourToUnlock = 10;
    int minuteToUnlock = 2;
    // Played on every hand step, and on success.
    engine::Ref<engine::AudioClip> _clockSound;
    engine::Ref<engine::AudioClip> _solution;
    // Swapped on success: the first hidden, the second shown.
    engine::Ref<engine::Entity> _timeNotSetup;
    engine::Ref<engine::Entity> _timeSetup;

    // Degrees per hand position.
    float ratioDegree = -30;
    int hour = 0;
    int minute = 0;

    void IncreaseHour();
    void IncreaseMinute();
    void DecreaseHour();
    void DecreaseMinute();
    void CheckSolution() override;
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    // Plays the step, moves the hand, sets both hands and checks, unless standing by.
    void Step(int& position, int delta);
    void SetNeedles();

    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
};

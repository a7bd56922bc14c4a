#pragma once
// A card showing a still image for a fixed time.

#include <string_view>

#include "engine/core/Messages.h"
#include "game/cinematics/Card.h"

class ImageCard : public Card {
  public:
    // Seconds the image stays before its playback ends.
    float _displayTime = 10;

    // Applies from the next time the card is enabled; an end already pending keeps its time.
    void SetDisplayTime(float time) { _displayTime = time; }
    float DisplayTime() const { return _displayTime; }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    // Each time the card comes up, its end is due _displayTime seconds later; disabling the card
    // does not call it off.
    void OnEnable() override;
};

#pragma once
// Fits the time of the image card beside it to the length of the voice-over that goes with it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "game/cinematics/ImageCard.h"

class MatchImageCardDurationToLocalizedAudioClipDuration : public engine::Behaviour {
  public:
    static constexpr float AdditionalDisplayTime = 0;
    static constexpr float DisplayAnimationDuration = 0;

    // The card may not have woken yet (it deactivates its entity as it wakes), so the lookup is
    // made again here when needed.
    void SetDisplayTime(float time);
    void SetupImageCard();

    ImageCard* GetImageCard() const { return _imageCard.Get(); }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    engine::Ref<ImageCard> _imageCard;
};

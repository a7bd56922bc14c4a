#pragma once
// The rotary dial of the telephone puzzle. A tap on a finger hole sets the dial turning until that
// hole meets the finger stop; the hole's digit is passed on and the dial returns to rest. Taps are
// refused while the dial turns and while the puzzle stands by.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/E_PHONE_NUMBER_ID.h"
#include "game/enigmas/PhoneNumber.h"

namespace Tarvix::Lumora {

class PhoneEnigma;

class PhoneInterface : public engine::Behaviour, public engine::IPointerClickHandler {
  public:
    // Degrees per second of the return to rest.
    float rotationSpeed = 10;
    std::vector<engine::Ref<PhoneNumber>> numbers;
    // Played when a hole is tapped.
    engine::Ref<engine::AudioClip> _rotationPhone;
    // The dial's world rotation when it was created: the rest position.
    engine::Quaternion defaultOrientation = engine::math::Identity();
    // From the tap that starts the dial turning until it is back at rest.
    bool isAnimating = false;
    // The puzzle found in the loaded scenes when the dial was created.
    engine::Ref<PhoneEnigma> phone_enigma;

    // Raised for each digit entered.
    engine::Event<E_PHONE_NUMBER_ID> AddNumberEvent;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void AddNumber(E_PHONE_NUMBER_ID id);
    void NumberBeginAnimationEvent();
    void NumberEndAnimationEvent();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] engine::Routine RotateToInitialPositionCoroutine();
    // Where a screen point lies on the dial's canvas, in the world (the canvas point itself without a
    // canvas).
    engine::Vector3 CanvasWorldPoint(engine::Vector2 screen);

    engine::Ref<Audio::AudioPlayer> _audioPlayer;
    engine::Ref<engine::Canvas> _canvas;
    engine::Rect _canvasRect;
    engine::RoutineHandle _returning;
};

}  // namespace Tarvix::Lumora

#pragma once
// A finger hole of the telephone's dial. Tapped, it turns the dial clockwise at each physics step
// until its trigger collider meets the finger stop (tagged "PhoneLandmark"), then enters its digit
// and lets the dial return.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "game/enigmas/E_PHONE_NUMBER_ID.h"

namespace Tarvix::Lumora {

using AnimationBeginEventHandler = engine::Event<>::Listener;
using AnimationEndEventHandler = engine::Event<>::Listener;
using AddNumberEventHandler = engine::Event<E_PHONE_NUMBER_ID>::Listener;

class PhoneNumber : public engine::Behaviour {
  public:
    static constexpr const char* kLandmarkTag = "PhoneLandmark";

    // The dial's entity, which the dialing turns.
    engine::Ref<engine::Entity> phoneInterface;
    // Degrees per second of the dialing rotation.
    float rotationSpeed = 1;
    E_PHONE_NUMBER_ID numberID = E_PHONE_NUMBER_ID::N0;
    // Whether the hole has met the finger stop since it was last tapped.
    bool hasReachedLandmark = true;

    engine::Event<> AnimationBeginEvent;
    engine::Event<> AnimationEndEvent;
    engine::Event<E_PHONE_NUMBER_ID> AddNumberEvent;

    E_PHONE_NUMBER_ID NumberID() const { return numberID; }
    bool HasReachedLandmark() const { return hasReachedLandmark; }
    bool IsDialing() const { return _dialing.IsRunning(); }

    // Starts the dialing: the dial turns until this hole reaches the finger stop.
    void Activate();
    // Ends a dialing that is still turning the dial, without entering the digit.
    void StopDialing();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  private:
    [[nodiscard]] engine::Routine RotateToLandmarkCoroutine();

    engine::RoutineHandle _dialing;
};

}  // namespace Tarvix::Lumora

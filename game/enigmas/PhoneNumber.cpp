/*
 * Turns the dial step by step in a routine and reports the result through three events. Activate
 * raises AnimationBeginEvent, clears hasReachedLandmark and starts the routine. OnTriggerEnter2D
 * only sets that flag; the routine reads it at its next pass and raises AddNumberEvent, then
 * AnimationEndEvent. A dialing cut short by StopDialing raises neither of these two.
 */
#include "game/enigmas/PhoneNumber.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tarvix::Lumora {

bool PhoneNumber::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<PhoneNumber> messages{
        {"Activate", &PhoneNumber::Activate},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void PhoneNumber::Activate() {
    AnimationBeginEvent.Invoke();
    // Must be cleared before the routine starts: the flag is true initially and after a completed
    // dialing, and the loop would then enter the digit at once without turning the dial.
    hasReachedLandmark = false;
    _dialing = StartRoutine(RotateToLandmarkCoroutine());
}

void PhoneNumber::StopDialing() {
    if (_dialing.IsRunning()) {
        StopRoutine(_dialing);
    }
    _dialing = {};
}

void PhoneNumber::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!hasReachedLandmark && other.CompareTag(kLandmarkTag)) {
        hasReachedLandmark = true;
    }
}

engine::Routine PhoneNumber::RotateToLandmarkCoroutine() {
    if (!phoneInterface) {
        co_return;
    }
    while (true) {
        if (hasReachedLandmark) {
            AddNumberEvent.Invoke(numberID);
            AnimationEndEvent.Invoke();
            co_await engine::NextFrame();
            co_return;
        }
        // Fetched again at each pass, because the dial can be destroyed between two physics steps;
        // the routine then ends without a digit or an end event.
        engine::Entity* dial = phoneInterface.Get();
        if (dial == nullptr) {
            co_return;
        }
        engine::Transform& placement = dial->transform();
        engine::Vector3 angles = placement.eulerAngles();
        // Subtracting from z turns the dial clockwise: at a speed of 90 and a fixed step of 0.02
        // s, each pass takes off 1.8 degrees.
        angles.z -= rotationSpeed * static_cast<float>(engine::Time::fixedDeltaTime());
        placement.SetEulerAngles(angles);
        co_await engine::NextFixedStep();
    }
}

}  // namespace Tarvix::Lumora

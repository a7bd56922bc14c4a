/*
 * Turns a tap into a dialed digit and refuses more taps until the dial is back at rest.
 * OnPointerClick finds the hole under the finger and activates it; the hole's begin event sets
 * isAnimating, its digit is passed on through AddNumberEvent, and its end event starts the return
 * routine, which clears isAnimating. The listeners live from OnEnable to OnDisable, and OnDisable
 * also puts the dial back at rest.
 */
#include "game/enigmas/PhoneInterface.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enigmas/PhoneEnigma.h"

namespace Tarvix::Lumora {

bool PhoneInterface::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    // The same two handlers serve the holes' events and messages sent by name.
    static const engine::MessageTable<PhoneInterface> messages{
        {"NumberBeginAnimationEvent", &PhoneInterface::NumberBeginAnimationEvent},
        {"NumberEndAnimationEvent", &PhoneInterface::NumberEndAnimationEvent},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void PhoneInterface::Awake() {
    // A return ends at this exact rotation, so the dial has to be at rest when Awake runs.
    defaultOrientation = transform().rotation();
    phone_enigma = engine::FindObjectOfType<PhoneEnigma>();
    _audioPlayer = GetComponent<Audio::AudioPlayer>();
    _canvas = GetComponentInParent<engine::Canvas>(true);
    if (_canvas) {
        _canvasRect = _canvas->rectTransform().rect();
    }
}

void PhoneInterface::OnEnable() {
    for (const auto& hole : numbers) {
        if (!hole) {
            continue;
        }
        hole->AnimationBeginEvent.Add(this, &PhoneInterface::NumberBeginAnimationEvent);
        hole->AnimationEndEvent.Add(this, &PhoneInterface::NumberEndAnimationEvent);
        hole->AddNumberEvent.Add(this, &PhoneInterface::AddNumber);
        engine::Debug::Log("PhoneInterface.OnEnable listening to number " + hole->entity().name, this);
    }
}

void PhoneInterface::OnDisable() {
    // A dial put away in mid-turn stops turning and is at rest when it comes back.
    if (_returning.IsRunning()) {
        StopRoutine(_returning);
    }
    _returning = {};
    for (const auto& hole : numbers) {
        if (hole) {
            hole->StopDialing();
        }
    }
    // Done after the return routine and the holes are stopped, so that neither turns the dial away
    // from rest again.
    transform().SetRotation(defaultOrientation);
    // The stopped return routine can no longer clear this; left true, it would go on blocking
    // taps.
    isAnimating = false;
    for (const auto& hole : numbers) {
        if (!hole) {
            continue;
        }
        // Pairs with OnEnable; listeners left behind could pile up with each showing and report a
        // digit more than once.
        hole->AnimationBeginEvent.Remove(this, &PhoneInterface::NumberBeginAnimationEvent);
        hole->AnimationEndEvent.Remove(this, &PhoneInterface::NumberEndAnimationEvent);
        hole->AddNumberEvent.Remove(this, &PhoneInterface::AddNumber);
    }
}

void PhoneInterface::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Debug::Log("PhoneInterface.OnPointerClick detected", this);
    if (isAnimating) {
        engine::Debug::Log("PhoneInterface.OnPointerClick animation is already running. aborting.", this);
        return;
    }
    // With no puzzle found, taps are not held back.
    if (phone_enigma && phone_enigma->IsStandedBy()) {
        engine::Debug::Log("PhoneInterface.OnPointerClick enigma is in standby. aborting.", this);
        return;
    }
    const engine::Vector3 world = CanvasWorldPoint(eventData.position);
    const engine::Vector2 point{world.x, world.y};
    // A ray without direction or length is a point test: it hits a collider that covers the point.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(point, engine::Vector2{0, 0}, 0);
    if (!hit) {
        engine::Debug::Log(
            "PhoneInterface.OnPointerClick found no transform or collider attached to hit point " +
                engine::ToString(point) + ".",
            this);
        return;
    }
    engine::Entity& touched = hit.collider->entity();
    engine::Debug::Log("PhoneInterface.OnPointerClick clicked on game object " + touched.name, this);
    PhoneNumber* hole = touched.GetComponent<PhoneNumber>();
    // Colliders that are not holes are ignored, without a sound.
    if (hole == nullptr) {
        return;
    }
    engine::Debug::Log("PhoneInterface.OnPointerClick found number " + touched.name + " from clicked object.",
                       this);
    hole->Activate();
    if (_audioPlayer) {
        _audioPlayer->PlayClipFX(_rotationPhone.Get(), false);
    }
}

engine::Vector3 PhoneInterface::CanvasWorldPoint(engine::Vector2 screen) {
    // The canvas's camera gives the pixels; an overlay canvas (no camera) covers the screen.
    float pixelWidth = static_cast<float>(engine::Screen::width());
    float pixelHeight = static_cast<float>(engine::Screen::height());
    if (_canvas && _canvas->worldCamera) {
        pixelWidth = static_cast<float>(_canvas->worldCamera->pixelWidth());
        pixelHeight = static_cast<float>(_canvas->worldCamera->pixelHeight());
    }
    const float width = _canvasRect.width;
    const float height = _canvasRect.height;
    // Scales pixels to canvas units and moves the origin to the centre. For an 800 by 600 canvas
    // on 1600 by 1200 pixels, a tap at (1200, 600) gives (600 - 400, 300 - 300) = (200, 0).
    const engine::Vector3 local{screen.x * width / pixelWidth - 0.5f * width,
                                screen.y * height / pixelHeight - 0.5f * height, 0.0f};
    if (!_canvas) {
        return local;
    }
    return _canvas->transform().TransformPoint(local);
}

void PhoneInterface::AddNumber(E_PHONE_NUMBER_ID id) {
    engine::Debug::Log("PhoneInterface.AddNumber called", this);
    AddNumberEvent.Invoke(id);
}

void PhoneInterface::NumberBeginAnimationEvent() {
    isAnimating = true;
}

void PhoneInterface::NumberEndAnimationEvent() {
    // The handle is kept so that OnDisable can stop the return halfway.
    _returning = StartRoutine(RotateToInitialPositionCoroutine());
}

engine::Routine PhoneInterface::RotateToInitialPositionCoroutine() {
    // Example with rest at 0: a dial turned 90 degrees clockwise reads 270, and 0 - 270 wrapped
    // into a full turn leaves 90 to go, nine seconds at the default speed.
    const float current = transform().eulerAngles().z;
    const float rest = engine::math::EulerAngles(defaultOrientation).z;
    // The dial turned clockwise from rest, so the way back is the counter-clockwise angle to it.
    float remaining = engine::math::Repeat360(rest - current);
    while (remaining > 0) {
        const float step = static_cast<float>(engine::Time::deltaTime()) * rotationSpeed;
        remaining -= step;
        transform().Rotate({0.0f, 0.0f, step});
        co_await engine::EndOfFrame();
    }
    // The last step may pass rest by part of a frame's turn; setting the stored rotation removes
    // that error and any rounding drift.
    transform().SetRotation(defaultOrientation);
    isAnimating = false;
}

}  // namespace Tarvix::Lumora

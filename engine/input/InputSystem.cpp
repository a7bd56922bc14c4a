/*
 * Turns a queue of input events into per-frame device state. ProcessInput first clears what
 * belonged to the last frame, then applies events from the front until the queue runs out, a gap
 * holds it, or an event would reverse a change made in this same frame. The per-device steps write
 * straight into the devices' private fields, and an event for a device that is not there is
 * dropped rather than held.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/input/Accelerometer.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

Touch* FindTouch(std::vector<Touch>& touches, int id) {
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.touchId == id; });
    return it == touches.end() ? nullptr : &*it;
}

}  // namespace

void InputSystem::Enqueue(InputEvent event) {
    queue_.push_back(std::move(event));
}

void InputSystem::ProcessInput() {
    BeginFrame();
    while (!queue_.empty()) {
        InputEvent& next = queue_.front();
        // The countdown lives in the queued event itself: a gap of 2 drops to 1 and then 0 over
        // two calls, and the event is applied in the third.
        if (next.gap > 0) {
            --next.gap;
            break;
        }
        // A refused event stays at the front and is tried again next frame, once BeginFrame has
        // cleared what blocked it; later events cannot overtake it.
        if (!Apply(next)) {
            break;
        }
        queue_.pop_front();
    }
}

void InputSystem::BeginFrame() {
    if (Keyboard* keyboard = Keyboard::current()) {
        for (ButtonControl& key : keyboard->keys_) {
            key.BeginFrame();
        }
        keyboard->text_.clear();
    }
    if (Mouse* mouse = Mouse::current()) {
        for (ButtonControl& button : mouse->buttons_) {
            button.BeginFrame();
        }
        mouse->delta_ = {0, 0};
    }
    if (Touchscreen* screen = Touchscreen::current()) {
        // Finished touches must go before the loop below, which would otherwise set them to
        // Stationary and make them count as in progress again.
        std::erase_if(screen->touches_, [](const Touch& t) { return !t.isInProgress(); });
        for (Touch& touch : screen->touches_) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {0, 0};
        }
    }
}

bool InputSystem::Apply(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const Vector2 point{event.value.x, event.value.y};
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyKey(event);
        case Kind::Text:
            ApplyText(event);
            return true;
        case Kind::MouseMove:
            ApplyMouseMove(point);
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp:
            return ApplyMouseButton(event);
        case Kind::TouchBegin:
            return BeginTouch(event.code, point);
        case Kind::TouchMove:
            MoveTouch(event.code, point);
            return true;
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            return EndTouch(event.code, event.kind == Kind::TouchCancel);
        case Kind::Acceleration:
            ApplyAcceleration(event.value);
            return true;
    }
    return true;
}

bool InputSystem::SetButton(ButtonControl& button, bool press) {
    // A press waits if the button was released in this frame, and a release waits if it was
    // pressed, so code that polls once a frame sees both changes.
    if (press ? button.wasReleasedThisFrame() : button.wasPressedThisFrame()) {
        return false;
    }
    if (press) {
        button.Press();
    } else {
        button.Release();
    }
    return true;
}

bool InputSystem::ApplyKey(const InputEvent& event) {
    Keyboard* keyboard = Keyboard::current();
    // An out-of-range code counts as handled; returning false here would block the queue for good.
    if (keyboard == nullptr || event.code < 0 || event.code >= Keyboard::kKeyCount) {
        return true;
    }
    ButtonControl& key = keyboard->keys_[static_cast<std::size_t>(event.code)];
    const bool press = event.kind == InputEvent::Kind::KeyDown;
    // A press that SetButton will refuse adds no character yet, because the event comes back next
    // frame and would type it twice. A repeated KeyDown on a held key adds none either.
    if (press && !key.isPressed() && !key.wasReleasedThisFrame()) {
        // The editing keys reach text fields as the control characters they type.
        if (event.code == static_cast<int>(Key::Backspace)) {
            keyboard->text_ += '\b';
        } else if (event.code == static_cast<int>(Key::Enter)) {
            keyboard->text_ += '\n';
        }
    }
    return SetButton(key, press);
}

void InputSystem::ApplyText(const InputEvent& event) {
    if (Keyboard* keyboard = Keyboard::current()) {
        keyboard->text_ += event.text;
    }
}

void InputSystem::ApplyMouseMove(Vector2 point) {
    if (Mouse* mouse = Mouse::current()) {
        // Moves add up within a frame: going from x 10 to 15 and then to 12 gives a delta of 5 - 3
        // = 2.
        mouse->delta_ += point - mouse->position_;
        mouse->position_ = point;
    }
}

bool InputSystem::ApplyMouseButton(const InputEvent& event) {
    Mouse* mouse = Mouse::current();
    if (mouse == nullptr || event.code < 0 || event.code >= Mouse::kButtonCount) {
        return true;
    }
    return SetButton(mouse->buttons_[static_cast<std::size_t>(event.code)],
                     event.kind == InputEvent::Kind::MouseDown);
}

bool InputSystem::BeginTouch(int id, Vector2 point) {
    Touchscreen* screen = Touchscreen::current();
    if (screen == nullptr) {
        return true;
    }
    if (Touch* existing = FindTouch(screen->touches_, id)) {
        // The old touch with this id ended in this frame and is still listed; the new one waits
        // until BeginFrame erases it, which keeps ids unique in the list.
        if (!existing->isInProgress()) {
            return false;
        }
        Debug::LogWarning("Input: touch " + std::to_string(id) +
                          " began while it was already in progress; ignored.");
        return true;
    }
    screen->touches_.push_back(Touch{id, TouchPhase::Began, point, {0, 0}, point});
    return true;
}

void InputSystem::MoveTouch(int id, Vector2 point) {
    Touchscreen* screen = Touchscreen::current();
    Touch* touch = screen != nullptr ? FindTouch(screen->touches_, id) : nullptr;
    if (touch == nullptr || !touch->isInProgress()) {
        return;
    }
    touch->delta += point - touch->position;
    touch->position = point;
    // Began outlasts moves in the same frame, so readers still see the start and EndTouch still
    // knows to wait.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

bool InputSystem::EndTouch(int id, bool canceled) {
    Touchscreen* screen = Touchscreen::current();
    Touch* touch = screen != nullptr ? FindTouch(screen->touches_, id) : nullptr;
    if (touch == nullptr || !touch->isInProgress()) {
        return true;
    }
    // Next frame BeginFrame turns Began into Stationary, and the retried end then goes through.
    if (touch->phase == TouchPhase::Began) {
        return false;
    }
    touch->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    return true;
}

void InputSystem::ApplyAcceleration(Vector3 acceleration) {
    if (Accelerometer* sensor = Accelerometer::current()) {
        sensor->acceleration_ = acceleration;
    }
}

}  // namespace engine

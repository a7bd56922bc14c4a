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
        if (next.gap > 0) {
            --next.gap;
            break;
        }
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
        case Kind::KeyUp: {
            Keyboard* keyboard = Keyboard::current();
            if (keyboard == nullptr || event.code < 0 || event.code >= Keyboard::kKeyCount) {
                return true;
            }
            ButtonControl& key = keyboard->keys_[static_cast<std::size_t>(event.code)];
            if (event.kind == Kind::KeyDown) {
                if (key.wasReleasedThisFrame()) {
                    return false;
                }
                if (!key.isPressed()) {
                    // The editing keys reach text fields as the control characters they type.
                    if (event.code == static_cast<int>(Key::Backspace)) {
                        keyboard->text_ += '\b';
                    } else if (event.code == static_cast<int>(Key::Enter)) {
                        keyboard->text_ += '\n';
                    }
                }
                key.Press();
            } else {
                if (key.wasPressedThisFrame()) {
                    return false;
                }
                key.Release();
            }
            return true;
        }
        case Kind::Text:
            if (Keyboard* keyboard = Keyboard::current()) {
                keyboard->text_ += event.text;
            }
            return true;
        case Kind::MouseMove:
            if (Mouse* mouse = Mouse::current()) {
                mouse->delta_ += point - mouse->position_;
                mouse->position_ = point;
            }
            return true;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            Mouse* mouse = Mouse::current();
            if (mouse == nullptr || event.code < 0 || event.code >= Mouse::kButtonCount) {
                return true;
            }
            ButtonControl& button = mouse->buttons_[static_cast<std::size_t>(event.code)];
            if (event.kind == Kind::MouseDown) {
                if (button.wasReleasedThisFrame()) {
                    return false;
                }
                button.Press();
            } else {
                if (button.wasPressedThisFrame()) {
                    return false;
                }
                button.Release();
            }
            return true;
        }
        case Kind::TouchBegin: {
            Touchscreen* screen = Touchscreen::current();
            if (screen == nullptr) {
                return true;
            }
            if (Touch* existing = FindTouch(screen->touches_, event.code)) {
                if (!existing->isInProgress()) {
                    return false;
                }
                Debug::LogWarning("Input: touch " + std::to_string(event.code) +
                                  " began while it was already in progress; ignored.");
                return true;
            }
            screen->touches_.push_back(Touch{event.code, TouchPhase::Began, point, {0, 0}, point});
            return true;
        }
        case Kind::TouchMove: {
            Touchscreen* screen = Touchscreen::current();
            Touch* touch = screen != nullptr ? FindTouch(screen->touches_, event.code) : nullptr;
            if (touch == nullptr || !touch->isInProgress()) {
                return true;
            }
            touch->delta += point - touch->position;
            touch->position = point;
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
            return true;
        }
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            Touchscreen* screen = Touchscreen::current();
            Touch* touch = screen != nullptr ? FindTouch(screen->touches_, event.code) : nullptr;
            if (touch == nullptr || !touch->isInProgress()) {
                return true;
            }
            if (touch->phase == TouchPhase::Began) {
                return false;
            }
            touch->phase = event.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::Acceleration:
            if (Accelerometer* sensor = Accelerometer::current()) {
                sensor->acceleration_ = event.value;
            }
            return true;
    }
    return true;
}

}  // namespace engine

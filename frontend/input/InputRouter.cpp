/*
 * Sorts SDL window events between the virtual table's camera and the engine's input queue. Handle
 * decides who gets an event: camera gestures go straight to the table, and the rest is turned into
 * engine events that leave through Send, where they can be recorded or held back. Positions pass
 * through the view mapping first, so the engine sees its own screen pixels. The drag flags and
 * held arrows persist between calls, which makes the order of press, motion and release matter.
 */
#include "frontend/input/InputRouter.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "frontend/camera/VirtualTable.h"

namespace lumora::frontend {

using Kind = engine::InputEvent::Kind;

void InputRouter::Send(engine::InputEvent event) {
    // The gate comes before the callback, so events held back here are not reported to onInput
    // either.
    if (!feedsEngine) {
        return;
    }
    if (onInput) {
        onInput(event);
    }
    engine::Runtime::Instance().System<engine::InputSystem>().Enqueue(std::move(event));
}

void InputRouter::Pointer(Kind kind, int code, float viewX, float viewY) {
    const engine::Vector2 screen = view_.ViewToScreen(viewX, viewY);
    engine::InputEvent event;
    event.kind = kind;
    event.code = code;
    event.value = {screen.x, screen.y, 0};
    Send(std::move(event));
}

// Returns true for an arrow key even when nothing is sent, so that Handle stops there. The reading
// is rebuilt from the four held flags, not accumulated, so releasing the arrows always brings it
// back to lying flat.
bool InputRouter::Tilt(SDL_Keycode key, bool down) {
    int index = -1;
    switch (key) {
        case SDLK_LEFT:
            index = 0;
            break;
        case SDLK_RIGHT:
            index = 1;
            break;
        case SDLK_UP:
            index = 2;
            break;
        case SDLK_DOWN:
            index = 3;
            break;
        default:
            return false;
    }
    if (arrows_[index] == down) {
        return true;
    }
    // Stored before the gate, so the held state keeps following the keys while the engine is not
    // being fed.
    arrows_[index] = down;
    if (!feedsEngine) {
        return true;
    }
    if (engine::Accelerometer::current() == nullptr) {
        engine::InputSimulator::AddAccelerometer();
    }
    // Each arrow tilts the device by 30 degrees about one axis.
    const float x = static_cast<float>((arrows_[1] ? 1 : 0) - (arrows_[0] ? 1 : 0)) * 0.5f;
    // Opposite arrows cancel out. Half a g is the sine of 30 degrees.
    const float y = static_cast<float>((arrows_[2] ? 1 : 0) - (arrows_[3] ? 1 : 0)) * 0.5f;
    engine::InputEvent event;
    event.kind = Kind::Acceleration;
    // z completes a vector of length 1. Right alone gives (0.5, 0, -0.866); right and up together
    // give (0.5, 0.5, -0.707).
    event.value = {x, y, -std::sqrt(std::max(0.0f, 1 - x * x - y * y))};
    Send(std::move(event));
    return true;
}

bool InputRouter::Handle(const SDL_Event& event) {
    const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger cases already
            // forward them, so passing these on would deliver each touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // Drags use the relative motion and keep the pointer from moving in the game. Panning
            // wins if both drags are active.
            if (panning_ && table_ != nullptr) {
                table_->Pan(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            } else if (tilting_ && table_ != nullptr) {
                table_->Tilt(static_cast<float>(event.motion.yrel) * 0.25f);
            } else {
                Pointer(Kind::MouseMove, 0, static_cast<float>(event.motion.x),
                        static_cast<float>(event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // With a table the right button belongs to the camera, and the game never sees it;
            // without one it falls through to the button codes below.
            if (event.button.button == SDL_BUTTON_RIGHT && table_ != nullptr) {
                panning_ = down;
                break;
            }
            // Shift matters only for the press. Once tilting, the left release is taken here even
            // if shift is already up, so the drag ends and the game gets no release without a
            // press.
            if (event.button.button == SDL_BUTTON_LEFT && table_ != nullptr &&
                (tilting_ || (down && shift))) {
                tilting_ = down;
                break;
            }
            int code = -1;
            if (event.button.button == SDL_BUTTON_LEFT) {
                code = static_cast<int>(engine::MouseButton::Left);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                code = static_cast<int>(engine::MouseButton::Middle);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                code = static_cast<int>(engine::MouseButton::Right);
            }
            if (code < 0) {
                break;
            }
            const auto x = static_cast<float>(event.button.x);
            const auto y = static_cast<float>(event.button.y);
            // The move goes first, so the pointer is already at the click's position when the
            // button event is handled.
            Pointer(Kind::MouseMove, 0, x, y);
            Pointer(down ? Kind::MouseDown : Kind::MouseUp, code, x, y);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (table_ != nullptr) {
                table_->Zoom(event.wheel.preciseY);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (engine::Touchscreen::current() == nullptr) {
                engine::InputSimulator::AddTouchscreen();
            }
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchBegin
                              : event.type == SDL_FINGERUP ? Kind::TouchEnd
                                                           : Kind::TouchMove;
            const engine::Vector2 screen = view_.NormalizedToScreen(event.tfinger.x, event.tfinger.y);
            engine::InputEvent touch;
            touch.kind = kind;
            // SDL's finger id has 64 bits; the mask keeps the low 31, so the code fits an int and
            // is not negative.
            touch.code = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            touch.value = {screen.x, screen.y, 0};
            Send(std::move(touch));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            // Auto-repeats skip Tilt. For an arrow they end with code -1 below and are dropped.
            if (event.key.repeat == 0 && Tilt(key, down)) {
                break;
            }
            // Repeats count here, so holding the key goes on turning by 5 degrees a step. The
            // release finds no key code and is dropped.
            if (down && table_ != nullptr && (key == SDLK_q || key == SDLK_e)) {
                table_->Turn(key == SDLK_q ? -5.0f : 5.0f);
                break;
            }
            int code = -1;
            if (key == SDLK_ESCAPE) {
                code = static_cast<int>(engine::Key::Escape);
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                code = static_cast<int>(engine::Key::Enter);
            } else if (key == SDLK_BACKSPACE) {
                code = static_cast<int>(engine::Key::Backspace);
            } else if (key == SDLK_SPACE) {
                code = static_cast<int>(engine::Key::Space);
            }
            // Of the repeated presses only backspace passes, so holding it keeps deleting while
            // enter, escape and space act once per press.
            if (code < 0 || (down && event.key.repeat != 0 && key != SDLK_BACKSPACE)) {
                break;
            }
            engine::InputEvent keyEvent;
            keyEvent.kind = down ? Kind::KeyDown : Kind::KeyUp;
            keyEvent.code = code;
            Send(keyEvent);
            break;
        }
        case SDL_TEXTINPUT: {
            engine::InputEvent text;
            text.kind = Kind::Text;
            text.text = event.text.text;
            Send(std::move(text));
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace lumora::frontend

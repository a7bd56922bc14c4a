#pragma once
// Turns the window's events into the engine's input: the mouse or a touchscreen into the pointer
// devices (and so the event system), keys into the keyboard, typed text into the focused field.
// The virtual table's camera takes what the game does not: right-drag pans, the wheel zooms, Q and
// E turn, shift-drag tilts. The arrow keys tilt the device: the first press gives the game an
// accelerometer, which then reads the tilt (in g, lying flat it reads (0, 0, -1)).

#include <SDL.h>

#include <functional>

#include "engine/input/InputSystem.h"
#include "frontend/input/ViewMapping.h"

namespace lumora::frontend {

class VirtualTable;

class InputRouter {
  public:
    InputRouter(const ViewMapping& view, VirtualTable* table) : view_(view), table_(table) {}

    // Every event handed to the engine passes here first (recording).
    std::function<void(const engine::InputEvent&)> onInput;
    // While false, nothing reaches the engine (a replay drives it instead).
    bool feedsEngine = true;

    // False when the window asks to quit.
    bool Handle(const SDL_Event& event);

  private:
    void Send(engine::InputEvent event);
    void Pointer(engine::InputEvent::Kind kind, int code, float viewX, float viewY);
    // False for keys other than the arrows.
    bool Tilt(SDL_Keycode key, bool down);

    const ViewMapping& view_;
    VirtualTable* table_;
    bool panning_ = false;
    bool tilting_ = false;
    // Held arrows: left, right, up, down.
    bool arrows_[4] = {false, false, false, false};
};

}  // namespace lumora::frontend

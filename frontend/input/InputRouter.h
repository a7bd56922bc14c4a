#pragma once
// Turns the window's events into the engine's input: the mouse or a touchscreen into the pointer
// devices (and so the event system), keys into the keyboard, typed text into the focused field.
// The virtual table's camera takes what the game does not: right-drag pans, the wheel zooms, Q and
// E turn, shift-drag tilts.

#include <SDL.h>

#include <functional>

#include "engine/input/InputSystem.h"

namespace lumora::frontend {

class VirtualTable;
class Window;

class InputRouter {
  public:
    InputRouter(const Window& window, VirtualTable* table) : window_(window), table_(table) {}

    // Every event handed to the engine passes here first (recording).
    std::function<void(const engine::InputEvent&)> onInput;
    // While false, nothing reaches the engine (a replay drives it instead).
    bool feedsEngine = true;

    // False when the window asks to quit.
    bool Handle(const SDL_Event& event);

  private:
    void Send(engine::InputEvent event);
    void Pointer(engine::InputEvent::Kind kind, int code, float viewX, float viewY);

    const Window& window_;
    VirtualTable* table_;
    bool panning_ = false;
    bool tilting_ = false;
};

}  // namespace lumora::frontend

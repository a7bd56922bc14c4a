#pragma once
// The mouse, when there is one: its buttons and its position in screen pixels (bottom-left
// origin, y up).

#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/StaticReset.h"
#include "engine/input/ButtonControl.h"

namespace engine {

enum class MouseButton : int { Left, Right, Middle };

class Mouse {
  public:
    static constexpr int kButtonCount = 3;

    // nullptr when no mouse is attached; a desktop has one from the start.
    static Mouse* current();

    ButtonControl& button(MouseButton b) { return buttons_[static_cast<std::size_t>(b)]; }
    ButtonControl& leftButton() { return button(MouseButton::Left); }
    ButtonControl& rightButton() { return button(MouseButton::Right); }
    ButtonControl& middleButton() { return button(MouseButton::Middle); }

    Vector2 position() const { return position_; }
    // How far the pointer moved in this frame.
    Vector2 delta() const { return delta_; }

  private:
    friend class InputSystem;
    friend class InputSimulator;
    Mouse() = default;

    static std::unique_ptr<Mouse>& Slot();
    static const StaticReset reset_;

    std::array<ButtonControl, kButtonCount> buttons_{};
    Vector2 position_{0, 0};
    Vector2 delta_{0, 0};
};

}  // namespace engine

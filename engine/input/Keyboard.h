#pragma once
// The keyboard, when there is one: the few keys the game reads and the text typed this frame.

#include <array>
#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/input/ButtonControl.h"

namespace engine {

enum class Key : int { Escape, Enter, Backspace, Space };

class Keyboard {
  public:
    static constexpr int kKeyCount = 4;

    // nullptr when no keyboard is attached; a desktop has one from the start.
    static Keyboard* current();

    ButtonControl& key(Key k) { return keys_[static_cast<std::size_t>(k)]; }
    ButtonControl& escapeKey() { return key(Key::Escape); }
    ButtonControl& enterKey() { return key(Key::Enter); }
    ButtonControl& backspaceKey() { return key(Key::Backspace); }
    ButtonControl& spaceKey() { return key(Key::Space); }

    // UTF-8 text typed this frame, in the order it came, with the editing keys as the control
    // characters a text field reads: '\b' for Backspace and '\n' for Enter.
    const std::string& typedTextThisFrame() const { return text_; }

  private:
    friend class InputSystem;
    friend class InputSimulator;
    Keyboard() = default;

    static std::unique_ptr<Keyboard>& Slot();
    static const StaticReset reset_;

    std::array<ButtonControl, kKeyCount> keys_{};
    std::string text_;
};

}  // namespace engine

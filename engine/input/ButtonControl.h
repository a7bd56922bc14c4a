#pragma once
// A key or a button of an input device, as the frame's latch left it: held or not, and whether it
// went down or up in this frame.

namespace engine {

class InputSystem;

class ButtonControl {
  public:
    bool isPressed() const { return pressed_; }
    // True in exactly the frame whose latch saw the press.
    bool wasPressedThisFrame() const { return pressedThisFrame_; }
    bool wasReleasedThisFrame() const { return releasedThisFrame_; }

  private:
    friend class InputSystem;

    void BeginFrame() {
        pressedThisFrame_ = false;
        releasedThisFrame_ = false;
    }
    void Press() {
        if (!pressed_) {
            pressed_ = true;
            pressedThisFrame_ = true;
        }
    }
    void Release() {
        if (pressed_) {
            pressed_ = false;
            releasedThisFrame_ = true;
        }
    }

    bool pressed_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
};

}  // namespace engine

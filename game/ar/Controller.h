#pragma once
// Pointer input as swipes, in screen pixels: a press starts a swipe, each held frame is a drag, the
// release ends it with the movement of the last held frame. ControllerPc reads the mouse,
// ControllerPhone the touchscreen; whoever owns a controller calls Update once per frame.

#include "engine/core/Event.h"
#include "engine/core/Math.h"

class Controller {
  public:
    virtual ~Controller() = default;

    // Press position.
    engine::Event<engine::Vector3> OnSwipeStart;
    // Current position, each held frame.
    engine::Event<engine::Vector3> OnDragStay;
    // Direction at the release.
    engine::Event<engine::Vector3> OnSwipeEnd;

    bool IsTouchingTheScreen() const { return _isTouchingTheScreen; }
    // Kept for the bindings; no operation updates it.
    engine::Vector3 TouchPosition() const { return _touchPosition; }
    // The latest position less that of the previous held frame.
    engine::Vector3 Direction() const { return _endPos - _startPos; }

    virtual void Update() {}

    void InvokeOnSwipeStart() { OnSwipeStart.Invoke(_endPos); }
    void InvokeOnDragStay() { OnDragStay.Invoke(_endPos); }
    void InvokeOnSwipeEnd() { OnSwipeEnd.Invoke(Direction()); }

  protected:
    bool _isTouchingTheScreen = false;
    engine::Vector3 _touchPosition{0, 0, 0};
    // Latest pointer position (z = 0).
    engine::Vector3 _endPos{0, 0, 0};
    // Pointer position of the previous held frame.
    engine::Vector3 _startPos{0, 0, 0};
};

// Swipes with the left mouse button; without a mouse nothing happens.
class ControllerPc : public Controller {
  public:
    void Update() override;
};

// Swipes with the first touch of the touchscreen; without a touchscreen nothing happens.
class ControllerPhone : public Controller {
  public:
    void Update() override;
};

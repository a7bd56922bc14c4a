/*
 * Both controllers poll their device once per Update and turn its state into the base class's
 * swipe events. The two latest positions are kept in _startPos and _endPos, and their difference
 * is what the release sends.
 */
#include "game/ar/Controller.h"

#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"

namespace {

engine::Vector3 OnScreen(engine::Vector2 position) {
    return {position.x, position.y, 0};
}

}  // namespace

void ControllerPc::Update() {
    engine::Mouse* mouse = engine::Mouse::current();
    if (mouse == nullptr) {
        _isTouchingTheScreen = false;
        return;
    }
    engine::ButtonControl& left = mouse->leftButton();
    _isTouchingTheScreen = left.isPressed();
    if (left.wasPressedThisFrame()) {
        _endPos = OnScreen(mouse->position());
        OnSwipeStart.Invoke(_endPos);
    } else if (left.wasReleasedThisFrame()) {
        _endPos = OnScreen(mouse->position());
        // _startPos is left alone here: held at x 10, then 14, and released at 14, the swipe sends
        // 14 - 10 = 4. Advancing it first would send zero.
        InvokeOnSwipeEnd();
    }
    if (_isTouchingTheScreen) {
        // In the press frame _endPos was set just above, so both positions coincide and Direction
        // is zero.
        _startPos = _endPos;
        _endPos = OnScreen(mouse->position());
        OnDragStay.Invoke(_endPos);
    }
}

void ControllerPhone::Update() {
    const engine::Touchscreen* touchscreen = engine::Touchscreen::current();
    _isTouchingTheScreen = touchscreen != nullptr && !touchscreen->touches().empty();
    if (!_isTouchingTheScreen) {
        return;
    }
    const engine::Touch& touch = touchscreen->touches().front();
    if (touch.phase == engine::TouchPhase::Ended) {
        _endPos = OnScreen(touch.position);
        InvokeOnSwipeEnd();
        // Leaving here keeps the release frame from also raising a drag.
        return;
    }
    if (touch.phase == engine::TouchPhase::Began) {
        _endPos = OnScreen(touch.position);
        OnSwipeStart.Invoke(_endPos);
    }
    _startPos = _endPos;
    _endPos = OnScreen(touch.position);
    OnDragStay.Invoke(_endPos);
}

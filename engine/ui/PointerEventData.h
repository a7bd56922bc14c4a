#pragma once
// What the event system tells handlers about a pointer: where it is and was pressed, what it is
// over, what it pressed and what it drags.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Entity;

enum class InputButton : int { Left, Right, Middle };

class BaseEventData {
  public:
    virtual ~BaseEventData() = default;
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
  public:
    static constexpr int kMousePointerId = -1;

    // The mouse, or the touch's id.
    int pointerId = kMousePointerId;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    // How far the pointer moved since the last frame.
    Vector2 delta{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The entity the pointer is over, and those under it that were told it entered.
    Ref<Entity> pointerEnter;
    std::vector<Ref<Entity>> hovered;
    // The entity that took the press (handles pointer down, else click), and the one hit.
    Ref<Entity> pointerPress;
    Ref<Entity> rawPointerPress;
    Ref<Entity> lastPress;
    // The entity that handles dragging, found up from the press target.
    Ref<Entity> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    InputButton button = InputButton::Left;
    // Presses on the same entity within the double-click time count up.
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine

#pragma once
// The touchscreen, when there is one: the touches of this frame, each with its phase and where it
// is in screen pixels (bottom-left origin, y up).

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/StaticReset.h"

namespace engine {

enum class TouchPhase : int { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    // How far the touch moved in this frame.
    Vector2 delta{0, 0};
    Vector2 startPosition{0, 0};

    bool isInProgress() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

class Touchscreen {
  public:
    // nullptr when there is no touchscreen, as on a desktop.
    static Touchscreen* current();

    // Touches in the order they began; one that ended or was cancelled stays for the frame it
    // ended in.
    const std::vector<Touch>& touches() const { return touches_; }
    // The earliest touch of the list, while there is one.
    std::optional<Touch> primaryTouch() const;

  private:
    friend class InputSystem;
    friend class InputSimulator;
    Touchscreen() = default;

    static std::unique_ptr<Touchscreen>& Slot();
    static const StaticReset reset_;

    std::vector<Touch> touches_;
};

}  // namespace engine

#pragma once
// The input latch: input queued since the last frame becomes this frame's device state in phase 3,
// before recognition and the event system. The "this frame" flags last exactly one frame.

#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace engine {

class ButtonControl;

// One piece of input waiting for a frame: what the simulator, the headless player and the desktop
// front end feed in.
struct InputEvent {
    enum class Kind : int {
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        Acceleration,
    };

    Kind kind = Kind::Text;
    // The key, the mouse button or the touch id.
    int code = 0;
    // A position in pixels (x, y), or an acceleration.
    Vector3 value{0, 0, 0};
    std::string text;
    // Frames this event waits once it is first in the queue: 0 latches it in the same frame as
    // the event before it (or in the next frame when it is alone).
    int gap = 0;
};

class InputSystem : public RuntimeSystem {
  public:
    int Order() const override { return -100; }
    // Clears the last frame's flags, then latches queued events in order. An event that would undo
    // a change of this same frame (a release after a press, the end of a touch that began) waits
    // for the next frame, and so does everything queued after it: no press is ever lost.
    void ProcessInput() override;

    void Enqueue(InputEvent event);
    bool HasPending() const { return !queue_.empty(); }

  private:
    static void BeginFrame();
    // False when the event has to wait for the next frame; each kind of device has its own step.
    static bool Apply(const InputEvent& event);
    static bool ApplyKey(const InputEvent& event);
    static void ApplyText(const InputEvent& event);
    static void ApplyMouseMove(Vector2 point);
    static bool ApplyMouseButton(const InputEvent& event);
    static void ApplyAcceleration(Vector3 acceleration);
    static bool BeginTouch(int id, Vector2 point);
    static void MoveTouch(int id, Vector2 point);
    static bool EndTouch(int id, bool canceled);
    // A button pressed or released: false when it would undo a change of this same frame.
    static bool SetButton(ButtonControl& button, bool press);

    std::deque<InputEvent> queue_;
};

}  // namespace engine

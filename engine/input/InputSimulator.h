#pragma once
// Feeds the input devices: tests, the headless player and the desktop front end queue input here
// and the input latch turns it into device state, frame by frame.
//
// Queued input is latched in order at the start of phase 3 of the next frames. Each call queues
// for the next frame; a release queued right after a press of the same key, button or touch waits
// one frame, so that both are seen. The pointer helpers spread their input over frames so that
// the event system sees press, moves and release in separate frames; they start in the next frame
// when nothing else is queued, or in the frame after the last queued input otherwise:
//   Tap:              frame 1 the pointer goes to the point and presses, frame 2 it releases
//                     (2 frames: a click lands in frame 2).
//   Drag(..., steps): frame 1 move to `from` and press; frames 2 .. steps + 1 one move each, the
//                     i-th to from + (to - from) * i / steps; frame steps + 2 release at `to`
//                     (steps + 2 frames: the drag ends in the last).
// The helpers use the mouse when there is one, else a touch on the touchscreen (a fresh touch id
// per gesture); with neither they log an error and queue nothing. Steps below 1 count as 1.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"

namespace engine {

class Entity;

class InputSimulator {
  public:
    static constexpr int kTapFrames = 2;
    static constexpr int DragFrames(int steps) { return (steps < 1 ? 1 : steps) + 2; }

    // Devices come and go at once. A desktop starts with a keyboard and a mouse.
    static void AddKeyboard();
    static void RemoveKeyboard();
    static void AddMouse();
    static void RemoveMouse();
    static void AddTouchscreen();
    static void RemoveTouchscreen();
    static void AddAccelerometer();
    static void RemoveAccelerometer();

    // Queued for the next frame.
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    // UTF-8 text for the focused text field ('\b' erases, '\n' ends the edit).
    static void TypeText(std::string text);
    static void MoveMouse(Vector2 screen);
    static void PressMouse(MouseButton button = MouseButton::Left);
    static void ReleaseMouse(MouseButton button = MouseButton::Left);
    static void BeginTouch(int touchId, Vector2 screen);
    static void MoveTouch(int touchId, Vector2 screen);
    static void EndTouch(int touchId);
    static void CancelTouch(int touchId);
    static void SetAcceleration(Vector3 acceleration);
    // The next queued input waits `frames` more frames.
    static void WaitFrames(int frames);
    static bool HasPendingInput();

    // Where an entity is on the screen: a user-interface entity at the centre of its rectangle
    // through its canvas, any other at its position through the main camera. Empty when it has no
    // place on the screen (no camera, or behind it).
    static std::optional<Vector2> ScreenPositionOf(Entity& entity);

    // Places user-interface entities on the screen: false for an entity outside every canvas,
    // else true with `where` set (empty when it has no place on the screen). The interface module
    // installs it, so that input needs to know nothing of canvases.
    using InterfaceLocator = bool (*)(Entity& entity, std::optional<Vector2>& where);
    static void SetInterfaceLocator(InterfaceLocator locator);

    // False when nothing was queued (no pointer device, or no screen position).
    static bool Tap(Vector2 screen);
    static bool Tap(Entity& entity);
    static bool Drag(Vector2 from, Vector2 to, int steps = 5);
    static bool Drag(Entity& from, Vector2 toScreen, int steps = 5);
    static bool Drag(Entity& from, Entity& to, int steps = 5);

  private:
    static void Queue(InputEvent::Kind kind, int code = 0, Vector3 value = {0, 0, 0}, std::string text = {},
                      int gap = 0);
    // Press at `from`, `steps` moves to `to`, release; one frame each after the press.
    static bool Gesture(Vector2 from, Vector2 to, int steps);
    // The gap a gesture starts with: after whatever is already queued.
    static int GestureStartGap();
};

}  // namespace engine

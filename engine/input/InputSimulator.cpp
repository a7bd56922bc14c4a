/*
 * Turns calls into InputEvents and hands them to the InputSystem, each with a gap that says how
 * many frames it waits after the event before it. Calls for single keys, buttons and touches queue
 * one event, while taps and drags go through Gesture, which spreads a series over frames. Devices
 * skip the queue and are created or destroyed at once in their slots. Frames still to wait and the
 * next gesture's touch id are shared static state.
 */
#include "engine/input/InputSimulator.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Touchscreen.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

struct SimulatorState {
    // Frames asked for by WaitFrames that no event has taken yet.
    int waitFrames = 0;
    // Touch ids handed to gestures, far from the small ids a script uses by hand.
    int nextGestureTouch = 1000;
};

SimulatorState& State() {
    static SimulatorState state;
    return state;
}

const StaticReset resetSimulator([] { State() = SimulatorState{}; });

// Kept apart from SimulatorState, so a reset leaves the installed locator in place.
InputSimulator::InterfaceLocator& Locator() {
    static InputSimulator::InterfaceLocator locator = nullptr;
    return locator;
}

using Kind = InputEvent::Kind;

Vector3 Point(Vector2 p) {
    return {p.x, p.y, 0};
}

}  // namespace

void InputSimulator::AddKeyboard() {
    // A keyboard already there is kept as it is, so adding twice changes nothing; the other
    // devices do the same.
    if (!Keyboard::Slot()) {
        Keyboard::Slot().reset(new Keyboard());
    }
}
void InputSimulator::RemoveKeyboard() {
    Keyboard::Slot().reset();
}
void InputSimulator::AddMouse() {
    if (!Mouse::Slot()) {
        Mouse::Slot().reset(new Mouse());
    }
}
void InputSimulator::RemoveMouse() {
    Mouse::Slot().reset();
}
void InputSimulator::AddTouchscreen() {
    if (!Touchscreen::Slot()) {
        Touchscreen::Slot().reset(new Touchscreen());
    }
}
void InputSimulator::RemoveTouchscreen() {
    Touchscreen::Slot().reset();
}
void InputSimulator::AddAccelerometer() {
    if (!Accelerometer::Slot()) {
        // make_unique couldn't reach the private constructor; this class can, as a friend.
        Accelerometer::Slot().reset(new Accelerometer());
    }
}
void InputSimulator::RemoveAccelerometer() {
    Accelerometer::Slot().reset();
}

void InputSimulator::Queue(Kind kind, int code, Vector3 value, std::string text, int gap) {
    // The waiting frames go onto this event alone; later ones move with it, as their gaps count
    // from the event before. After WaitFrames(3), a gesture that starts with a gap of 1 gets 4.
    InputEvent event{kind, code, value, std::move(text), gap + State().waitFrames};
    State().waitFrames = 0;
    Runtime::Instance().System<InputSystem>().Enqueue(std::move(event));
}

int InputSimulator::GestureStartGap() {
    // A gap of 0 on an empty queue already means the next frame. With input pending, 0 would share
    // the last event's frame, so 1 moves the gesture past it.
    return HasPendingInput() ? 1 : 0;
}

void InputSimulator::PressKey(Key key) {
    // The code field holds the key here, the button for mouse presses and releases, and the touch
    // id for touches.
    Queue(Kind::KeyDown, static_cast<int>(key));
}
void InputSimulator::ReleaseKey(Key key) {
    Queue(Kind::KeyUp, static_cast<int>(key));
}
void InputSimulator::TypeText(std::string text) {
    Queue(Kind::Text, 0, {0, 0, 0}, std::move(text));
}
void InputSimulator::MoveMouse(Vector2 screen) {
    Queue(Kind::MouseMove, 0, Point(screen));
}
void InputSimulator::PressMouse(MouseButton button) {
    Queue(Kind::MouseDown, static_cast<int>(button));
}
void InputSimulator::ReleaseMouse(MouseButton button) {
    Queue(Kind::MouseUp, static_cast<int>(button));
}
void InputSimulator::BeginTouch(int touchId, Vector2 screen) {
    Queue(Kind::TouchBegin, touchId, Point(screen));
}
void InputSimulator::MoveTouch(int touchId, Vector2 screen) {
    Queue(Kind::TouchMove, touchId, Point(screen));
}
void InputSimulator::EndTouch(int touchId) {
    Queue(Kind::TouchEnd, touchId);
}
void InputSimulator::CancelTouch(int touchId) {
    Queue(Kind::TouchCancel, touchId);
}
void InputSimulator::SetAcceleration(Vector3 acceleration) {
    Queue(Kind::Acceleration, 0, acceleration);
}
void InputSimulator::WaitFrames(int frames) {
    // Waits add up until an event takes them: 2 and then 3 make 5. Zero and negative counts add
    // nothing.
    State().waitFrames += frames > 0 ? frames : 0;
}

bool InputSimulator::HasPendingInput() {
    auto* system = Runtime::Instance().FindSystem<InputSystem>();
    // No input system counts as nothing pending.
    return system != nullptr && system->HasPending();
}

void InputSimulator::SetInterfaceLocator(InterfaceLocator locator) {
    Locator() = locator;
}

std::optional<Vector2> InputSimulator::ScreenPositionOf(Entity& entity) {
    // Once the locator claims the entity its answer is final, even an empty one; the main camera
    // is tried only when it returns false or none is installed.
    if (std::optional<Vector2> where; Locator() != nullptr && Locator()(entity, where)) {
        return where;
    }
    Camera* camera = Camera::main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vector3 screen = camera->WorldToScreenPoint(entity.transform().position());
    // z is the depth in front of the camera, so a point at or behind it has no place on the
    // screen.
    if (screen.z <= 0) {
        return std::nullopt;
    }
    return Vector2(screen.x, screen.y);
}

bool InputSimulator::Tap(Vector2 screen) {
    return Gesture(screen, screen, 0);
}

bool InputSimulator::Tap(Entity& entity) {
    // The place is looked up now, when queueing; an entity that moves before the press is latched
    // is tapped where it was.
    const auto at = ScreenPositionOf(entity);
    if (!at) {
        Debug::LogError("InputSimulator: " + entity.ToString() + " has no place on the screen to tap.");
        return false;
    }
    return Tap(*at);
}

bool InputSimulator::Drag(Vector2 from, Vector2 to, int steps) {
    // At least one move, because Gesture takes 0 steps to mean a tap.
    return Gesture(from, to, std::max(steps, 1));
}

// The device is chosen when the gesture is queued, not when it is latched. With 0 steps the loops
// don't run, so nothing is divided by zero.
bool InputSimulator::Gesture(Vector2 from, Vector2 to, int steps) {
    // Read before the first Queue call, which would itself make input pending.
    const int start = GestureStartGap();
    if (Mouse::current() != nullptr) {
        Queue(Kind::MouseMove, 0, Point(from), {}, start);
        // No gap, so the press shares a frame with the move that brings the pointer to the point.
        Queue(Kind::MouseDown, static_cast<int>(MouseButton::Left));
        for (int i = 1; i <= steps; ++i) {
            // Worked out from the start each time, so rounding doesn't build up: x from 0 to 100
            // in 4 steps gives 25, 50, 75, 100.
            Queue(Kind::MouseMove, 0,
                  Point(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))), {}, 1);
        }
        // Released one frame after the last move, or after the press in a tap, so both are seen.
        Queue(Kind::MouseUp, static_cast<int>(MouseButton::Left), {0, 0, 0}, {}, 1);
        return true;
    }
    if (Touchscreen::current() != nullptr) {
        const int id = State().nextGestureTouch++;
        Queue(Kind::TouchBegin, id, Point(from), {}, start);
        for (int i = 1; i <= steps; ++i) {
            Queue(Kind::TouchMove, id,
                  Point(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))), {}, 1);
        }
        Queue(Kind::TouchEnd, id, {0, 0, 0}, {}, 1);
        return true;
    }
    Debug::LogError("InputSimulator: there is no mouse or touchscreen to point with.");
    return false;
}

bool InputSimulator::Drag(Entity& from, Vector2 toScreen, int steps) {
    const auto at = ScreenPositionOf(from);
    if (!at) {
        Debug::LogError("InputSimulator: " + from.ToString() + " has no place on the screen to drag from.");
        return false;
    }
    return Drag(*at, toScreen, steps);
}

bool InputSimulator::Drag(Entity& from, Entity& to, int steps) {
    // Both ends are looked up before anything is queued, so a failure at either leaves the queue
    // as it was.
    const auto target = ScreenPositionOf(to);
    if (!target) {
        Debug::LogError("InputSimulator: " + to.ToString() + " has no place on the screen to drag to.");
        return false;
    }
    return Drag(from, *target, steps);
}

}  // namespace engine

/*
 * Pushes made-up mouse and key events into SDL's queue, lets an InputRouter take them out, and
 * checks what the engine's mouse, keyboard and accelerometer then report. PushMouse and PushKey
 * only queue an event; Pump hands the queue to the router; a Tick then lets the engine act on it.
 * A check made before both steps would see the state of the frame before. SDL's queue belongs to
 * the whole process, so the tests empty it before pushing anything of their own.
 */
#include "frontend/input/InputRouter.h"

#include <glm/glm.hpp>

#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "tests/frontend/PlayerRig.h"

namespace lumora::frontend {
namespace {

// A button in the middle of an overlay canvas, clicked through SDL's own event queue.
class InputRouterTest : public testing::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::InputSimulator::AddMouse();
        engine::InputSimulator::AddKeyboard();
        LoadScene("Button", [this] {
            engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            engine::Entity& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::GraphicRaycaster>();
            engine::Entity& e = engine::Entity::Create("Button", &canvas);
            e.AddComponent<engine::RectTransform>().sizeDelta = {300, 120};
            e.AddComponent<engine::CanvasRenderer>();
            auto& image = e.AddComponent<engine::Image>();
            button = &e.AddComponent<engine::Button>();
            button->targetGraphic = engine::Ref<engine::Graphic>(image);
            button->onClick.AddListener([this] { ++clicks; });
        });
        router = std::make_unique<InputRouter>(*window, nullptr);
    }

    // Window coordinates of a point of the view.
    SDL_Point ToWindow(float viewX, float viewY) {
        // SDL applies the renderer's logical size and scale here, so tests can aim in view units
        // whatever size the window has. The result is whole window pixels, so a position that
        // makes the round trip can be off by a little.
        int x = 0;
        int y = 0;
        SDL_RenderLogicalToWindow(window->renderer(), viewX, viewY, &x, &y);
        return {x, y};
    }

    void PushMouse(Uint32 type, SDL_Point at) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union, so motion and button share the same bytes. Filling the wrong
        // member would overwrite fields of the right one.
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(window->window());
            event.motion.x = at.x;
            event.motion.y = at.y;
        } else {
            event.button.windowID = SDL_GetWindowID(window->window());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = at.x;
            event.button.y = at.y;
        }
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. A
        // failed ASSERT leaves just this helper, and the test that called it goes on.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void PushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(window->window());
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // What the frame loop does with the window's events.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            router->Handle(event);
        }
    }

    // The move is queued ahead of the button so that the pointer is already at the point when the
    // press arrives. The tick between press and release puts them in different frames, and the
    // frames after the release give the click time to be raised.
    void Press(SDL_Point at) {
        PushMouse(SDL_MOUSEMOTION, at);
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        Pump();
        Tick();
        PushMouse(SDL_MOUSEBUTTONUP, at);
        Pump();
        Frames(2);
    }

    engine::Button* button = nullptr;
    int clicks = 0;
    std::unique_ptr<InputRouter> router;
};

TEST_F(InputRouterTest, AMousePressAndReleaseOverAButtonClicksIt) {
    // Pumping first moves waiting system events into the queue, so the flush drops those too and
    // no real pointer movement mixes with the test's.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const float cx = static_cast<float>(window->viewWidth()) / 2;
    const float cy = static_cast<float>(window->viewHeight()) / 2;
    // The button is 300 x 120 about the centre, reaching 150 sideways and 60 up and down, so (100,
    // -40) is inside it. Being off centre on both axes, the point would also show up a missing or
    // doubled vertical flip.
    Press(ToWindow(cx + 100, cy - 40));
    EXPECT_EQ(clicks, 1);
    // Where the pointer went, in the engine's screen pixels (bottom-left origin), to a window pixel.
    ASSERT_NE(engine::Mouse::current(), nullptr);
    EXPECT_NEAR(engine::Mouse::current()->position().x, cx + 100, 4);
    // View y counts from the top and the engine's from the bottom: viewHeight - (cy - 40) = 2cy -
    // cy + 40 = cy + 40.
    EXPECT_NEAR(engine::Mouse::current()->position().y, cy + 40, 4);
    // Beside the button nothing is clicked.
    Press(ToWindow(cx + 200, cy));
    // The point was 200 from the centre, 50 past the button's right edge, so the count stays at
    // the 1 of the first press.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, EscapeReachesTheKeyboardAndRecordingSeesEveryEvent) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<engine::InputEvent::Kind> seen;
    router->onInput = [&](const engine::InputEvent& e) { seen.push_back(e.kind); };
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    Pump();
    Tick();
    EXPECT_TRUE(engine::Keyboard::current()->escapeKey().wasPressedThisFrame());
    // The release goes into a frame of its own, so the press above could be seen as new in its
    // frame.
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    Pump();
    Tick();
    EXPECT_FALSE(engine::Keyboard::current()->escapeKey().isPressed());
    EXPECT_EQ(seen, (std::vector{engine::InputEvent::Kind::KeyDown, engine::InputEvent::Kind::KeyUp}));
    // While a replay drives the game, the window's own input does not reach it.
    router->feedsEngine = false;
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    Pump();
    Tick();
    // The key was up before this press, so a key-down that got through would make isPressed true.
    EXPECT_FALSE(engine::Keyboard::current()->escapeKey().isPressed());
}

TEST_F(InputRouterTest, ArrowKeysTiltTheDeviceThroughAnAccelerometerThatAppearsAtTheFirstPress) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(engine::Accelerometer::current(), nullptr);
    PushKey(SDL_KEYDOWN, SDLK_RIGHT);
    Pump();
    // No tick has run since the key was pushed, so the device must be made while the router
    // handles the event.
    ASSERT_NE(engine::Accelerometer::current(), nullptr);
    engine::Accelerometer::current()->Enable();
    Tick();
    const engine::Vector3 right = engine::Accelerometer::current()->acceleration();
    EXPECT_FLOAT_EQ(right.x, 0.5f);
    EXPECT_FLOAT_EQ(right.y, 0);
    // The tilt turns gravity without changing its strength: with x at 0.5 and y at 0, z has to be
    // about 0.866 in size for the length to be 1.
    EXPECT_NEAR(glm::length(right), 1, 1e-5f);
    // Up goes down before Right comes up, so both are held for a moment within one pump. Only the
    // key still held may count afterwards, which is why x must fall back to exactly 0.
    PushKey(SDL_KEYDOWN, SDLK_UP);
    PushKey(SDL_KEYUP, SDLK_RIGHT);
    Pump();
    Tick();
    const engine::Vector3 up = engine::Accelerometer::current()->acceleration();
    EXPECT_FLOAT_EQ(up.x, 0);
    EXPECT_FLOAT_EQ(up.y, 0.5f);
    PushKey(SDL_KEYUP, SDLK_UP);
    Pump();
    Tick();
    EXPECT_EQ(engine::Accelerometer::current()->acceleration(), engine::Vector3(0, 0, -1));
}

}  // namespace
}  // namespace lumora::frontend

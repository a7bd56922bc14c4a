/*
 * Polls the keyboard each frame and quits the application on the frame Escape goes down.
 */
#include "game/ui/InputManagerMainMenu.h"

#include "engine/input/Keyboard.h"
#include "engine/platform/Application.h"

void InputManagerMainMenu::Update() {
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (keyboard != nullptr && keyboard->escapeKey().wasPressedThisFrame()) {
        engine::Application::Quit();
    }
}

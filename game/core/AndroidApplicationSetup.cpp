#include "game/core/AndroidApplicationSetup.h"

#include "engine/core/Screen.h"
#include "engine/platform/Permission.h"

void AndroidApplicationSetup::Awake() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void AndroidApplicationSetup::Start() {
    // The answer is not awaited: the AR camera starts whether or not the player has answered yet.
    if (!engine::Permission::HasUserAuthorizedPermission(engine::Permission::Camera)) {
        engine::Permission::RequestUserPermission(engine::Permission::Camera);
    }
}

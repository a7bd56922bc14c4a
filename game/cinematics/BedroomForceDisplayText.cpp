/*
 * Runs a short routine on enabling that waits, checks whether the curtains are open and writes the
 * matching key to the dialog bar.
 */
#include "game/cinematics/BedroomForceDisplayText.h"

#include <string>

#include "engine/log/Debug.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/DialogBar.h"

using Tarvix::Lumora::FlagsManager;

void BedroomForceDisplayText::OnEnable() {
    StartRoutine(DisplayText());
}

void BedroomForceDisplayText::OnDisable() {
    // A view closed within the first second leaves the dialog bar untouched.
    StopAllRoutines();
}

engine::Routine BedroomForceDisplayText::DisplayText() {
    co_await engine::WaitForSeconds(1);
    // The bar and the flag are read after the wait, so curtains opened during that second already
    // count.
    DialogBar* bar = DialogBar::Instance();
    if (bar == nullptr) {
        engine::Debug::LogWarning("No dialog bar to show the bedroom hint in.", this);
        co_return;
    }
    // Without a flags manager the curtains have not been opened.
    const FlagsManager* flags = FlagsManager::Instance();
    const bool curtainOpened = flags != nullptr && flags->IsFlagSet(FlagsManager::Flag::CurtainOpened);
    bar->DialogUpdate(curtainOpened ? _curtainsOpenedKey : _enlightKey);
    engine::Debug::Log("Updated text from bedroom", this);
}

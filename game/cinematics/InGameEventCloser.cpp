/*
 * Clears the EventPlaying flag whenever the component is disabled, if there is a flags manager.
 */
#include "game/cinematics/InGameEventCloser.h"

#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

void InGameEventCloser::OnDisable() {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(FlagsManager::Flag::EventPlaying, false);
    }
}

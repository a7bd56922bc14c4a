/*
 * Tests the flag at each enabling, so a showing before the mirror event changes nothing and the
 * next one tests again.
 */
#include "game/enigmas/WallEvents.h"

#include "game/gameplay/FlagsManager.h"

void WallEvents::OnEnable() {
    using Tarvix::Lumora::FlagsManager;
    const FlagsManager* flags = FlagsManager::Instance();
    if (flags == nullptr || !flags->IsFlagSet(FlagsManager::Flag::MirrorEventDone)) {
        return;
    }
    if (_wallEnigma) {
        _wallEnigma->SetEnabled(true);
    }
    SetEnabled(false);
}

#include "game/ar/TrackerCanvas.h"

#include "game/ar/TrackingManager.h"
#include "game/gameplay/FlagsManager.h"

using Tarvix::Lumora::FlagsManager;

// Without a tracking manager (a scene without recognition, or one being unloaded) there is nothing
// to switch, and nothing is said about it.

void TrackerCanvas::DisableTracking() {
    TrackingManager* manager = TrackingManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->DisableTracking();
    manager->DisableSDK();
}

void TrackerCanvas::EnableTracking() {
    // Without a flags manager no puzzle is being solved.
    if (FlagsManager* flags = FlagsManager::Instance();
        flags != nullptr && flags->IsFlagSet(FlagsManager::Flag::ResolvingBedroomEnigma)) {
        return;
    }
    TrackingManager* manager = TrackingManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->EnableSDK();
    manager->EnableTracking();
}

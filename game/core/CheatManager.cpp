/*
 * Hides the cheat canvas on Awake when CheatsAvailable is false.
 */
#include "game/core/CheatManager.h"

void CheatManager::Awake() {
    if constexpr (!CheatsAvailable) {
        if (engine::Entity* canvas = _cheatCanvas.Get()) {
            canvas->SetActive(false);
        }
    }
}

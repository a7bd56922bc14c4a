/*
 * Polls the keyboard each frame and activates the quit pop-up when Escape goes down, unless the
 * InEnigma flag is set.
 */
#include "game/ui/InputManagerGame.h"

#include "engine/core/Entity.h"
#include "engine/input/Keyboard.h"

void InputManagerGame::Update() {
    using Flag = Tarvix::Lumora::FlagsManager::Flag;
    bool inEnigma = false;
    if (const Tarvix::Lumora::FlagsManager* flags = _flagsManager.Get()) {
        // With no entry for the flag, or no manager at all, no puzzle counts as open.
        const auto found = flags->flagsDictionary.find(Flag::InEnigma);
        inEnigma = found != flags->flagsDictionary.end() && found->second;
    }
    if (inEnigma) {
        return;
    }
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (keyboard == nullptr || !keyboard->escapeKey().wasPressedThisFrame()) {
        return;
    }
    if (QuitPopUp* popUp = _quitPopup.Get()) {
        popUp->entity().SetActive(true);
    }
}
